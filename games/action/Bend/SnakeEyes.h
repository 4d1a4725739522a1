#pragma once
// Keeps the eyes beside the snake's tip, turned with its last piece.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace Bend {

class Snake;

class SnakeEyes : public engine::Behaviour {
  public:
    engine::ObjectRef<Snake> snake;
    engine::ObjectRef<engine::SceneObject> EyesHandle;

    void LateUpdate() override;
};

} // namespace Bend
