#include "games/action/BasketFall/Flight.h"

#include <algorithm>
#include <cmath>

namespace BasketFall {

BallState AdvanceSwing(BallState state, engine::Vec2 pivot, float gravity, float seconds) {
    const engine::Vec2 arm = state.position - pivot;
    const float length = arm.Length();
    if (!(length > 1e-6f) || !(seconds > 0)) return state;
    // The angle from straight down, counter-clockwise, and its rate.
    float angle = std::atan2(arm.x, -arm.y);
    const engine::Vec2 tangent{-arm.y / length, arm.x / length};
    float rate = (state.velocity.x * tangent.x + state.velocity.y * tangent.y) / length;
    // Semi-implicit Euler, as the physics steps, in steps of at most 1/240 s.
    const int substeps = std::max(1, static_cast<int>(std::ceil(seconds * 240)));
    const float h = seconds / substeps;
    for (int i = 0; i < substeps; ++i) {
        rate -= gravity / length * std::sin(angle) * h;
        angle += rate * h;
    }
    const engine::Vec2 dir{std::sin(angle), -std::cos(angle)};
    return {pivot + dir * length, engine::Vec2{std::cos(angle), std::sin(angle)} * (rate * length)};
}

std::optional<float> LandingX(BallState state, float gravity, float height) {
    // height = y + vy t - g t^2 / 2, the later root.
    const float a = 0.5f * gravity, b = -state.velocity.y, c = height - state.position.y;
    if (!(a > 0)) return std::nullopt;
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return std::nullopt;
    const float t = (-b + std::sqrt(disc)) / (2 * a);
    if (t < 0) return std::nullopt;
    return state.position.x + state.velocity.x * t;
}

} // namespace BasketFall
