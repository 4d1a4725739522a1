/*
 * Holds the duel's arithmetic, free of scene state: one group of functions turns a drag into
 * power, force and angle, the other predicts flights and searches for a shot that hits. The search
 * samples elevations at a fixed speed, refines the first upward crossing of the target's height,
 * and repeats at other speeds when none is found.
 */
#include "games/action/ArrowDuel/Ballistics.h"

#include <algorithm>
#include <cmath>

namespace ArrowDuel {

using engine::Vec2;

float HeightRange(int32_t level, float maxRange) {
    // Grows linearly up to level 10 and stays there: level 5 gives half of maxRange, level 20 all
    // of it.
    const float t = std::clamp(static_cast<float>(level) / 10.f, 0.f, 1.f);
    return maxRange * t;
}

float ShotPower(Vec2 start, Vec2 end, float screenWidth, float maxDistance) {
    // Written as negated comparisons so that a NaN is caught too; the result is then full power.
    if (!(screenWidth > 0) || !(maxDistance > 0)) return 1;
    return std::clamp((end - start).Length() / screenWidth / maxDistance, 0.f, 1.f);
}

float ShotForce(float power, float maxForce) {
    return engine::Lerp(kMinForce, maxForce, power);
}

float AimAngle(Vec2 drag) {
    // The shot goes opposite to the drag: pulling by (-100, -100) aims at 45 degrees, up and to
    // the right.
    return std::atan2(-drag.y, -drag.x);
}

float AimMirrorY(Vec2 drag) {
    return drag.x >= 0 ? -1.f : 1.f;
}

bool AimsWith(Vec2 drag, float screenWidth) {
    return drag.Length() >= kAimDeadZone * screenWidth;
}

Vec2 CapDrag(Vec2 start, Vec2 pos, float maxLength) {
    const Vec2 d = pos - start;
    if (d.Length() < maxLength) return pos;
    return start + d.Normalized() * maxLength;
}

Vec2 FlightPosition(Vec2 start, Vec2 velocity, Vec2 gravity, float step, float t) {
    // Matches a body that updates its velocity before its position in each fixed step. After one
    // step it has moved velocity * step + gravity * step * step, which the plain parabola would
    // put half a gravity term short.
    const Vec2 launch = velocity + gravity * (step * 0.5f);
    return start + launch * t + gravity * (0.5f * t * t);
}

namespace {

struct Miss {
    bool valid = false;
    float height = 0; // path height minus target height where the path meets the target's x
    float time = 0;
};

// Elevation e is measured from the horizontal towards the target's side.
Miss MissAt(const ShotProblem& p, float speed, float side, float e) {
    const Vec2 dir{side * std::cos(e), std::sin(e)};
    // The arrow starts on a circle around the pivot, so its starting point shifts with the
    // elevation being tried.
    const Vec2 start = p.pivot + dir * p.reach;
    const Vec2 gravity{0, -p.gravity};
    const Vec2 launch = dir * speed + gravity * (p.step * 0.5f);
    const float dx = p.target.x - start.x;
    // The path moves away from the target's x or never approaches it, so there is no meeting point
    // and no valid height.
    if (launch.x * dx <= 0) return {};
    const float t = dx / launch.x;
    const Vec2 at = start + launch * t + gravity * (0.5f * t * t);
    return {true, at.y - p.target.y, t};
}

} // namespace

std::optional<Shot> SolveShot(const ShotProblem& p, float speed) {
    // A target horizontally within reach of the pivot is refused, as the arrow's start could
    // already be level with or past it.
    if (!(speed > 0) || std::fabs(p.target.x - p.pivot.x) <= p.reach) return std::nullopt;
    const float side = p.target.x > p.pivot.x ? 1.f : -1.f;
    constexpr float kLimit = 89.f * engine::kDeg2Rad;
    constexpr float kStep = 0.25f * engine::kDeg2Rad;
    // From the lowest elevation up: the first crossing from below is the flattest path.
    float prevE = -kLimit;
    Miss prev = MissAt(p, speed, side, prevE);
    for (float e = prevE + kStep; e <= kLimit; e += kStep) {
        Miss m = MissAt(p, speed, side, e);
        if (prev.valid && m.valid && prev.height < 0 && m.height >= 0) {
            float lo = prevE, hi = e;
            // Bisection keeps lo below the target and hi at or above it, narrowing the
            // quarter-degree bracket.
            for (int i = 0; i < 40; ++i) {
                const float mid = 0.5f * (lo + hi);
                Miss mm = MissAt(p, speed, side, mid);
                if (mm.valid && mm.height >= 0)
                    hi = mid;
                else
                    lo = mid;
            }
            const float elevation = 0.5f * (lo + hi);
            // Mirrors the elevation for a target on the left: 30 degrees becomes 150.
            const float angle = side > 0 ? elevation : engine::kPi - elevation;
            return Shot{angle, speed, MissAt(p, speed, side, elevation).time};
        }
        prev = m;
        prevE = e;
    }
    return std::nullopt;
}

std::optional<Shot> SolveShot(const ShotProblem& p, float preferred, float minSpeed,
                              float maxSpeed) {
    constexpr float kSpeedStep = 0.5f;
    preferred = std::clamp(preferred, minSpeed, maxSpeed);
    // Faster shots are tried before slower ones: from 21 with a maximum of 25 it goes 21, 21.5 and
    // so on to 25, then from 20.5 down. The small slack absorbs rounding in the sums, and min
    // keeps the speed within the limit.
    for (float s = preferred; s <= maxSpeed + 1e-4f; s += kSpeedStep)
        if (auto shot = SolveShot(p, std::min(s, maxSpeed))) return shot;
    for (float s = preferred - kSpeedStep; s >= minSpeed - 1e-4f; s -= kSpeedStep)
        if (auto shot = SolveShot(p, std::max(s, minSpeed))) return shot;
    return std::nullopt;
}

} // namespace ArrowDuel
