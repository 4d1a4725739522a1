#pragma once
// The floor slab under the grid: sized and centred from the layout, it carries the camera.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace RollerPaint {

class Platform : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SceneObject> cam;   // the camera object
    engine::ObjectRef<engine::SceneObject> trans; // the slab's own placement
    float row = 0;
    float column = 0;

    // Sizes the slab and the view for the current layout, then builds the grid.
    void CreatePlatform();

  private:
    float _offsetRow = 0;
    float _offsetColumn = 0;
};

} // namespace RollerPaint
