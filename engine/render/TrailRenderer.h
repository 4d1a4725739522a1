#pragma once
// A fading ribbon behind a moving object: the object's world position is recorded every frame
// it has moved at least `minVertexDistance`, and points older than `time` seconds of game time
// drop off the end. Width and colour run from the head (0) to the tail (1).
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  public:
    float time = 0.5f; // seconds a point lives
    float minVertexDistance = 0.05f;
    float startWidth = 0.2f, endWidth = 0;
    Curve widthCurve; // over 0..1 from head to tail; empty = 1
    Gradient colorGradient = Gradient::TwoColor(Color::White(), Color(1, 1, 1, 0));
    int numCornerVertices = 0;
    bool emitting = true;

    // Forgets every recorded point.
    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }
    Vec3 PointPosition(int index) const { return _points.at(index).position; }

    void PrepareFrame(float deltaTime) override;
    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;
    void OnEnable() override { _points.clear(); }

  private:
    struct Point {
        Vec3 position;
        float born;
    };
    std::vector<Point> _points; // oldest first
    float _clock = 0;           // seconds of frames this trail has seen
    std::vector<Vec2> _screen;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace engine
