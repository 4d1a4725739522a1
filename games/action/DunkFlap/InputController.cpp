/*
 * Turns taps into kicks toward the hoop's side. The first accepted tap starts the game instead,
 * which releases the ball through this same class.
 */
#include "games/action/DunkFlap/InputController.h"

#include "engine/core/Time.h"
#include "games/action/DunkFlap/GameManager.h"
#include "games/common/GamePointer.h"

namespace DunkFlap {

void InputController::Awake() {
    ClaimInstance(*this, false);
}

void InputController::Update() {
    if (!games::GamePointer::Down()) return;
    engine::SceneObject* ball = ballHandle.Get();
    // Taps are ignored while the ball is at or above `topLimit`, the starting tap included.
    if (!ball || !(ball->GetTransform().Position().y < topLimit)) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (!manager->isPlaying) {
        manager->StartGame(); // the first tap only lets the ball go
        return;
    }
    // The velocity is replaced, not added to, so each kick is the same however fast the ball was
    // falling.
    if (engine::Rigidbody2D* body = ballRb.Get()) body->SetVelocity(Kick());
    if (!_initialRotation) StartRoutine(RotateTheBall(isBehind ? -kSpinSpeed : kSpinSpeed, false));
}

engine::Vec2 InputController::Kick() const {
    return {isBehind ? -directionSpeed : directionSpeed, upSpeed};
}

void InputController::ReleaseTheBall() {
    if (engine::Rigidbody2D* body = ballRb.Get())
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// Turns the body a little each frame, scaled by frame time, until `kSpinTime` has passed.
engine::Routine InputController::RotateTheBall(float multiplier, bool dont) {
    float counted = 0;
    while (counted < kSpinTime) {
        const float dt = engine::Time::DeltaTime();
        if (engine::Rigidbody2D* body = ballRb.Get())
            body->SetRotation(body->Rotation() + multiplier * dt);
        counted += dt;
        co_await engine::NextFrame{};
    }
    if (!dont) _initialRotation = true;
}

} // namespace DunkFlap
