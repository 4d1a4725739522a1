#include "games/action/BasketFall/NinjaEffect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace BasketFall {

void NinjaEffect::Start() {
    Remember();
}

void NinjaEffect::Remember() {
    if (_remembered) return;
    _orgPos = GetTransform().Position();
    _remembered = true;
}

void NinjaEffect::StartMove(engine::Vec3 ballPos) {
    Remember();
    // A second tap restarts the sweep rather than racing the first one.
    if (_sweeping) StopRoutine(_move);
    _sweeping = true;
    _move = StartRoutine(Move(ballPos));
}

engine::Routine NinjaEffect::Move(engine::Vec3 ballPos) {
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 to = ballPos + engine::Vec3{-10, 0, 0};
    float elapsed = 0;
    while (elapsed < kSweepSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        GetTransform().SetPosition(
            engine::Vec3::Lerp(from, to, std::min(elapsed / kSweepSeconds, 1.f)));
    }
    GetTransform().SetPosition(to);
    if (auto* t = trail.Get()) t->SetEnabled(false);
    _sweeping = false;
}

void NinjaEffect::ResetNinja() {
    Remember();
    // A sweep from a tap during the wait after a fall must not carry the blade off again.
    if (_sweeping) StopRoutine(_move);
    _sweeping = false;
    GetTransform().SetPosition(_orgPos);
    if (auto* t = trail.Get()) {
        t->SetEnabled(false);
        t->SetEnabled(true); // a fresh streak, not one from the far left back to here
    }
}

} // namespace BasketFall
