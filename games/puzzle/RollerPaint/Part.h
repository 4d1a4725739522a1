#pragma once
// The grid cell of a wall or of the ball. On the ball it also paints: entering a floor tile's
// trigger area activates that tile.
#include "engine/core/Component.h"

namespace RollerPaint {

class Part : public engine::Behaviour {
  public:
    int column = 0;
    int row = 0;

    void OnTriggerEnter(engine::Collider3D& other) override;
};

} // namespace RollerPaint
