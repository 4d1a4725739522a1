#include "games/action/Mars/FlightController.h"

#include <algorithm>
#include <cmath>

namespace Mars {

using engine::Vec2;

namespace {

// Tuned for a lander that crosses a 7 unit screen in a few seconds: quick enough to look
// purposeful, slow enough to stop over a pad 1.6 units wide.
constexpr float kClimbGain = 2.5f;    // per second, height error to climb speed
constexpr float kMaxClimb = 1.5f;     // units per second
constexpr float kCrossGain = 1.0f;    // per second, distance to crossing speed
constexpr float kMaxCross = 1.2f;     // units per second
constexpr float kAlignGain = 2.0f;    // per second, over the pad
constexpr float kMaxAlign = 0.4f;     // units per second
constexpr float kDescentGain = 0.9f;  // per second, height above the pad to sink speed
constexpr float kMinDescent = 0.2f;   // touchdown speed, well under the rest threshold
constexpr float kMaxDescent = 1.6f;   // units per second
constexpr float kVelocityGain = 4.0f; // per second, speed error to wanted acceleration
constexpr float kSideWeight = 1.5f;   // sideways errors matter more: pads are narrow
constexpr float kMaxOwed = 8.f;       // units per second squared

Vec2 Rotate(Vec2 v, float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace

FlightGoal PlanFlight(float startRestY, float padX, float restY, float ceilingY) {
    FlightGoal goal;
    goal.padX = padX;
    goal.restY = restY;
    const float higher = std::max(startRestY, restY);
    // High enough to pass over either pad's edge; cruising a little higher still.
    goal.clearY = std::min(higher + 0.3f, ceilingY);
    goal.cruiseY = std::min(higher + 0.75f, ceilingY);
    return goal;
}

Vec2 DesiredVelocity(const LanderState& lander, const FlightGoal& goal) {
    const float dx = goal.padX - lander.position.x;
    Vec2 want;
    if (std::fabs(dx) < goal.alignX) {
        want.x = std::clamp(kAlignGain * dx, -kMaxAlign, kMaxAlign);
        const float above = lander.position.y - goal.restY;
        want.y = -std::clamp(kDescentGain * above, kMinDescent, kMaxDescent);
    } else {
        want.y = std::clamp(kClimbGain * (goal.cruiseY - lander.position.y), -kMaxClimb, kMaxClimb);
        // Below the pads' edges it only climbs, so it never runs into a column's side.
        want.x = lander.position.y >= goal.clearY
                     ? std::clamp(kCrossGain * dx, -kMaxCross, kMaxCross)
                     : 0.f;
    }
    return want;
}

Vec2 Acceleration(const CraftModel& craft, const LanderState& lander, RocketChoice rockets) {
    Vec2 force;
    if (rockets.right) force += Rotate(craft.rightAxis, lander.angle) * craft.thrust;
    if (rockets.left) force += Rotate(craft.leftAxis, lander.angle) * craft.thrust;
    const float mass = std::max(craft.mass, 1e-3f);
    return force / mass + Vec2{0, -craft.gravity} - lander.velocity * craft.drag;
}

Vec2 WantedAcceleration(const LanderState& lander, const FlightGoal& goal) {
    return (DesiredVelocity(lander, goal) - lander.velocity) * kVelocityGain;
}

RocketChoice Pilot::Choose(const CraftModel& craft, const LanderState& lander,
                           const FlightGoal& goal, RocketChoice fired) {
    _owed += WantedAcceleration(lander, goal) - Acceleration(craft, lander, fired);
    // A debt it cannot pay back (asking for more than the rockets give) must not pile up.
    _owed.x = std::clamp(_owed.x, -kMaxOwed, kMaxOwed);
    _owed.y = std::clamp(_owed.y, -kMaxOwed, kMaxOwed);
    RocketChoice best;
    float bestCost = 0;
    for (int i = 0; i < 4; ++i) {
        const RocketChoice c{(i & 1) != 0, (i & 2) != 0};
        const Vec2 e = _owed + WantedAcceleration(lander, goal) - Acceleration(craft, lander, c);
        const float cost = kSideWeight * e.x * e.x + e.y * e.y;
        if (i == 0 || cost < bestCost) best = c, bestCost = cost;
    }
    return best;
}

} // namespace Mars
