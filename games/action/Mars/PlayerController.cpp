/*
 * Turns touches into flight in two stages. Update reads the touches each frame, launches from the
 * Landed state and leaves two firing flags; FixedUpdate consumes them at the physics rate, pushing
 * the body, sliding the flames and switching the smoke. Awake must have run first, since it stores
 * the flames' resting positions and wraps the smoke emitters that FixedUpdate uses.
 */
#include "games/action/Mars/PlayerController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/TouchSides.h"
#include "games/common/GamePointer.h"

namespace Mars {

void EmissionModule::SetRateOverTime(float rate) const {
    if (auto* emitter = _emitter.Get()) emitter->emissionRate = rate;
}

float EmissionModule::RateOverTime() const {
    auto* emitter = _emitter.Get();
    return emitter ? emitter->emissionRate : 0.f;
}

void PlayerController::Awake() {
    if (!ClaimInstance(*this, false)) return;
    _state = State::Landed;
    if (auto* fire = rightFire.Get()) startPosRight = fire->GetTransform().LocalPosition();
    if (auto* fire = leftFire.Get()) startPosLeft = fire->GetTransform().LocalPosition();
    rightEmission = EmissionModule(rightSmoke.Get());
    leftEmission = EmissionModule(leftSmoke.Get());
}

void PlayerController::Update() {
    // A level that has ended takes no more input: the rockets fall silent.
    const GameManager* manager = GameManager::Instance();
    // Only the flags are cleared; FixedUpdate still runs, and that is what draws the flames back
    // in and stops the smoke.
    if (manager && manager->LevelEnded()) {
        _firingRight = _firingLeft = false;
        return;
    }
    const TouchSides sides =
        ReadTouches(games::GamePointer::Touches(), engine::Input::ScreenSize().x);
    // Needs a touch that starts now, so a finger already held down does not launch. The launching
    // touch also fires its rocket below in the same frame.
    if (_state == State::Landed && sides.began) {
        launch();
        _state = State::Flying;
    }
    _firingRight = sides.right;
    _firingLeft = sides.left;
}

void PlayerController::FixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    if (_firingRight) {
        fireRightRocket();
        rightPosition += FireSpeed * dt;
        rightEmission.SetRateOverTime(emissionRate);
    } else {
        rightPosition -= FireSpeed * dt;
        rightEmission.SetRateOverTime(0);
    }
    if (_firingLeft) {
        fireLeftRocket();
        leftPosition += FireSpeed * dt;
        leftEmission.SetRateOverTime(emissionRate);
    } else {
        leftPosition -= FireSpeed * dt;
        leftEmission.SetRateOverTime(0);
    }
    // Without the clamp a long burn would pile up travel and the flame would hang out after
    // release. Full travel takes 0.1 s.
    rightPosition = std::clamp(rightPosition, 0.f, 1.f);
    leftPosition = std::clamp(leftPosition, 0.f, 1.f);
    // Only y slides: halfway, at 0.5, it is 0.068.
    if (auto* fire = leftFire.Get())
        fire->GetTransform().SetLocalPosition(
            {startPosLeft.x, engine::Lerp(offPosition, onPosition, leftPosition), startPosLeft.z});
    if (auto* fire = rightFire.Get())
        fire->GetTransform().SetLocalPosition({startPosRight.x,
                                               engine::Lerp(offPosition, onPosition, rightPosition),
                                               startPosRight.z});
}

void PlayerController::launch() {
    // Replaces any earlier velocity with (1.2, 3.6), whatever the body's mass.
    if (auto* body = player.Get()) body->SetVelocity(engine::Vec2{1, 3} * 1.2f);
}

void PlayerController::Fire(const engine::ObjectRef<engine::SceneObject>& rocket) {
    auto* body = player.Get();
    auto* nozzle = rocket.Get();
    if (!body || !nozzle) return;
    // No torque: the push goes through the body's centre.
    const engine::Vec3 up = nozzle->GetTransform().Up();
    // With a 20 degree lean one rocket gives about 9.4 up and 3.4 sideways; with both, the
    // sideways parts cancel.
    body->AddForce(engine::Vec2{up.x, up.y} * Force);
}

void PlayerController::fireRightRocket() {
    Fire(rightRocket);
}

void PlayerController::fireLeftRocket() {
    Fire(leftRocket);
}

engine::Vec2 PlayerController::getViewport() const {
    const engine::Camera* camera = engine::Camera::Main();
    const auto* body = player.Get();
    // Without a camera or body, the screen's centre is reported.
    if (!camera || !body) return {0.5f, 0.5f};
    const engine::Vec3 p = camera->WorldToViewportPoint(body->GetTransform().Position());
    return {p.x, p.y};
}

} // namespace Mars
