#pragma once
// The opponent: it sways its bow towards the player's upper body with a wandering error, and
// never shoots.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace ArrowDuel {

class Enemy : public engine::Behaviour, public engine::Singleton<Enemy> {
  public:
    engine::ObjectRef<engine::SceneObject> upperBody; // set by the scene

    float randomAngle = 0;     // radians, kept in [-0.5, 0.5]
    float angularVelocity = 0; // kept in [-1, 1]

    void Awake() override;
    void Update() override;
};

} // namespace ArrowDuel
