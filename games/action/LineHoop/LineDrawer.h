#pragma once
// The player's lines: a press starts one, dragging extends it, a tap without movement leaves
// none. Each line is a solid band 0.5 units around the drawn polyline that the balls bounce
// off. At most three lines per attempt.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Curve.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"

namespace LineHoop {

class LineDrawer : public engine::Behaviour {
  public:
    static constexpr int kMaxLines = 3;
    static constexpr float kPointSpacing = 0.25f; // world units between kept points
    static constexpr float kEdgeRadius = 0.5f;
    static constexpr float kLineWidth = 0.2f; // shaped by LineWidthCurve
    // Where a line's band waits until it has two points: far out of play.
    static constexpr engine::Vec2 kParked[2] = {{5000, 5000}, {5001, 5000}};

    // A line has been started and is extended while the pointer is held.
    static bool& IsDrawing();

    // Set by the scene.
    std::shared_ptr<engine::Material> LineMaterial;
    engine::Curve LineWidthCurve;
    engine::ObjectRef<engine::Camera> Camera;
    engine::ObjectRef<engine::SceneObject> Tutorial;

    std::vector<engine::ObjectRef<engine::SceneObject>> Lines;

    void Awake() override;
    void Start() override;
    void Update() override;
    void NewLine(engine::Vec3 firstPoint);

    // The points of the line being drawn.
    const std::vector<engine::Vec2>& Points() const { return _points; }

  private:
    engine::Vec2 PointerWorld() const;

    std::vector<engine::Vec2> _points;
    engine::ObjectRef<engine::SceneObject> _line;
    engine::ObjectRef<engine::LineRenderer> _renderer;
    engine::ObjectRef<engine::EdgeCollider2D> _edge;
    bool _pressStartedLine = false;
};

} // namespace LineHoop
