/*
 * Forecasts the ball's path by stepping it under gravity, and judges step by step whether that
 * path makes a clean basket. The states are passed by value, so a forecast never alters the
 * caller's ball.
 */
#include "games/action/DunkFlap/Flight.h"

#include <algorithm>
#include <cmath>

namespace DunkFlap {

using engine::Vec2;

namespace {

// The physics step, integrated as the physics does (velocity first, then position), so the
// forecast follows the real flight closely.
constexpr float kStep = 0.02f;

// The ball lands exactly on the opposite edge and any overshoot is dropped. A zero or negative
// `wrapX` turns wrapping off.
float Wrap(float x, float wrapX) {
    if (!(wrapX > 0)) return x;
    if (x < -wrapX) return wrapX;
    if (x > wrapX) return -wrapX;
    return x;
}

// Zero for a point inside the box or on its edge.
float BoxDistance(Vec2 p, const engine::Rect& box) {
    const float dx = std::max({box.x - p.x, 0.f, p.x - (box.x + box.width)});
    const float dy = std::max({box.y - p.y, 0.f, p.y - (box.y + box.height)});
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

FlightState Fly(FlightState state, const BallModel& ball, float seconds) {
    // The small threshold stops rounding left over from the subtractions from causing an extra
    // step.
    while (seconds > 1e-6f) {
        const float h = std::min(seconds, kStep);
        state.velocity.y -= ball.gravity * h;
        state.position = state.position + state.velocity * h;
        state.position.x = Wrap(state.position.x, ball.wrapX);
        seconds -= h;
    }
    return state;
}

bool DropsThrough(FlightState state, const BallModel& ball, const HoopShape& hoop, float margin,
                  float horizon) {
    const float rimY = (hoop.rimBack.y + hoop.rimFront.y) * 0.5f;
    const float left = std::min(hoop.rimBack.x, hoop.rimFront.x) + hoop.rimRadius;
    const float right = std::max(hoop.rimBack.x, hoop.rimFront.x) - hoop.rimRadius;
    const float clear = ball.radius + margin;
    if (right - left < 2 * clear) return false; // the ball cannot pass at all
    const float touch = ball.radius + hoop.rimRadius + margin;
    const int steps = static_cast<int>(horizon / kStep);
    for (int i = 0; i < steps; ++i) {
        const Vec2 before = state.position;
        state = Fly(state, ball, kStep);
        const Vec2 p = state.position;
        // Contacts are tested before the crossing, so a step that does both counts as a touch.
        if ((p - hoop.rimBack).Length() < touch || (p - hoop.rimFront).Length() < touch)
            return false;
        if (BoxDistance(p, hoop.board) < ball.radius + margin) return false;
        if (before.y >= rimY && p.y < rimY) {
            // Finds x at the rim's exact level: falling from 3.1 to 2.9 past a rim at 3 gives t
            // 0.5, halfway between both positions.
            const float t = (before.y - rimY) / (before.y - p.y);
            const float x = before.x + (p.x - before.x) * t;
            return x >= left + clear && x <= right - clear;
        }
        // Falling below the rim's level without having crossed it: no basket.
        if (state.velocity.y < 0 && p.y < rimY - 2 * ball.radius) return false;
    }
    return false;
}

} // namespace DunkFlap
