/*
 * Aims the opponent's upper body at the player's each frame, adding an error that wanders as a
 * bounded random walk. The aim goes through the same drag-based helpers in Ballistics that serve a
 * drag shot.
 */
#include "games/action/ArrowDuel/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "games/action/ArrowDuel/Ballistics.h"
#include "games/action/ArrowDuel/PlayerController.h"

namespace ArrowDuel {

void Enemy::Awake() {
    if (!ClaimInstance(*this, false)) return;
}

void Enemy::Update() {
    const float dt = engine::Time::DeltaTime();
    angularVelocity = std::clamp(angularVelocity + engine::Random::Range(-0.5f, 0.5f), -1.f, 1.f);
    // The error advances even while there is no target; its limit of 0.5 radians is about 29
    // degrees either way.
    randomAngle = std::clamp(randomAngle + angularVelocity * dt, -0.5f, 0.5f);
    engine::SceneObject* own = upperBody.Get();
    PlayerController* player = PlayerController::Instance();
    engine::SceneObject* target = player ? player->upperBody.Get() : nullptr;
    if (!own || !target) return;
    // The helpers expect a drag, which points away from the aim, hence the negation.
    const engine::Vec2 v =
        (target->GetTransform().Position().xy() - own->GetTransform().Position().xy()) * -1.f;
    engine::Transform& t = own->GetTransform();
    t.SetLocalScale({1, AimMirrorY(v), 1});
    t.SetLocalEulerAngles({0, 0, (AimAngle(v) + randomAngle) * kRadToDeg});
}

} // namespace ArrowDuel
