#include "games/action/BasketFall/BasketFallBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "games/action/BasketFall/Ball.h"
#include "games/action/BasketFall/GameManager.h"
#include "games/action/BasketFall/Hoop.h"
#include "games/action/BasketFall/Rope.h"

namespace BasketFall {

std::optional<float> BasketFallBot::RingX() {
    GameManager* manager = GameManager::Instance();
    Hoop* basket = manager ? manager->hoop.Get() : nullptr;
    if (!basket || !basket->hoop || basket->Moving()) return std::nullopt;
    return basket->hoop->GetTransform().Position().x;
}

std::optional<float> BasketFallBot::Forecast(float seconds) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return std::nullopt;
    Ball* ball = manager->ball.Get();
    Hoop* basket = manager->hoop.Get();
    if (!ball || !basket || !basket->hoop || !ball->rb || !ball->ballHolder) return std::nullopt;
    const engine::Rigidbody2D& body = *ball->rb;
    const float g = -engine::Physics2D::Gravity().y;
    const engine::Vec3 pivot = ball->ballHolder->GetTransform().Position();
    // The transform, not the body: a ball hung again this frame has not reached the physics yet.
    const engine::Vec3 at = ball->GetTransform().Position();
    BallState s{{at.x, at.y}, body.Velocity()};
    s = AdvanceSwing(s, {pivot.x, pivot.y}, g * Ball::kSwingGravityScale, seconds);
    return LandingX(s, g * Ball::kFlightGravityScale, basket->hoop->GetTransform().Position().y);
}

void BasketFallBot::Update() {
    // What the steps of this frame tell of the time left over: each step takes its length
    // away from the frame times added, and what is left is under one step.
    const double step = engine::Time::FixedDeltaTime(), dt = engine::Time::DeltaTime();
    if (_hi < _lo) _lo = 0, _hi = step;
    _lo = std::max(0.0, _lo + dt - _steps * step);
    _hi = std::min(step, _hi + dt - _steps * step);
    _steps = 0;
    if (_hi < _lo) return; // the clock changed pace: start over
    auto stepsIn = [&](int frames) {
        const double a = std::floor((_lo + frames * dt) / step + 1e-6);
        const double b = std::floor((_hi + frames * dt) / step + 1e-6);
        return a == b ? static_cast<int>(a) : -1;
    };
    const int next = stepsIn(1), after = stepsIn(2);

    GameManager* manager = GameManager::Instance();
    if (!manager || manager->Won() || manager->Restarting()) return;
    Rope* rope = manager->rope.Get();
    if (!rope || rope->isRopeCut) {
        _waitFrames = 0;
        return;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    const std::optional<float> ring = RingX();
    if (!ring || next < 0 || after < 0) return; // the step pattern is not known yet
    // A tap now is read in the next frame: that is the frame that cuts.
    const std::optional<float> land = Forecast(static_cast<float>(next * step));
    const std::optional<float> later = Forecast(static_cast<float>(after * step));
    if (!land) return;
    const float miss = std::abs(*land - *ring);
    if (miss > tolerance) return;
    if (later && std::abs(*later - *ring) < miss) return; // better a frame later
    auto* input = engine::InputSystem::Current();
    if (!input) return;
    const engine::Vec2 screen = engine::Input::ScreenSize();
    input->Tap(0, {screen.x * 0.5f, screen.y * 0.4f});
    ++_taps;
    _waitFrames = 3;
}

} // namespace BasketFall
