#pragma once
// Colours and meshes of the grid. The camera looks straight down, so walls are drawn as a lit
// top face with a darker front face towards the player (-z) where no wall stands in front,
// plus a soft shadow on the floor in front of them.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace RollerPaint {

struct Theme {
    engine::Color backgroundTop, backgroundBottom;
    engine::Color floor;
    engine::Color wallTop, wallFront;
    engine::Color paint;
    engine::Color ball;
};

// The colour set of a layout (they cycle, so neighbouring levels look different).
const Theme& ThemeFor(int layoutIndex);

// Sorting orders of the world renderers, back to front.
enum SortOrder : int {
    kBackgroundOrder = -10,
    kBoardShadowOrder = -5,
    kFloorOrder = 0,
    kPaintOrder = 1,
    kWallShadowOrder = 2,
    kWallOrder = 3,
    kBallShadowOrder = 4,
    kTrailOrder = 5,
    kBallOrder = 6,
};

// A rectangle on the x-z plane at height y, centred on the origin; `far` colours the +z edge.
engine::Mesh FlatQuad(float width, float depth, float y, engine::Color far, engine::Color near);
// A wall cell: top face, and a front face when `front` is set.
engine::Mesh WallMesh(const Theme& theme, bool front);
// A vertical gradient as flat bands (a flat fill costs far less to draw than a blended one,
// and 48 bands between two backdrop colours show no steps).
engine::Mesh BandedQuad(float width, float depth, engine::Color far, engine::Color near, int bands);
// A rectangle of `color` whose edges fade out over `feather` (a soft shadow).
engine::Mesh FeatheredRect(float width, float depth, float feather, engine::Color color);
// The shadow a wall casts on the floor cell in front of it.
engine::Mesh WallShadowMesh();
// A shaded disc: `light` at the highlight (offset towards the upper left), `rim` at the edge.
engine::Mesh ShadedDisc(float radius, engine::Color light, engine::Color rim, int segments = 32);
// A flat disc of one colour.
engine::Mesh FlatDisc(float radius, engine::Color color, int segments = 24);

engine::MeshRenderer& AddMesh(engine::SceneObject& object, engine::Mesh mesh, int order);

// Dresses the grid once it is built: walls get a front face and a floor shadow where the
// cell in front of them is open, and the backdrop is fitted to the camera's view.
class BoardLook : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SceneObject> backdrop; // gradient quad under everything
    engine::ObjectRef<engine::SceneObject> camera;
    engine::ObjectRef<engine::SceneObject> slab;
    engine::ObjectRef<engine::SceneObject> boardShadow; // soft shadow under the whole board

    void Start() override;
    void LateUpdate() override;

    const Theme& CurrentTheme() const;

  private:
    void FitBackdrop();
    float _fittedSize = -1;
};

// A freshly painted tile pops from a smaller size to its cell.
class PaintPop : public engine::Behaviour {
  public:
    float duration = 0.14f; // seconds
    void OnEnable() override;
    void Update() override;

  private:
    float _elapsed = 0;
};

// Colours the trail beside it: a light streak of the layout's paint.
class TrailTint : public engine::Behaviour {
  public:
    void OnEnable() override;
};

} // namespace RollerPaint
