#pragma once
// The duel's rules that need no frames: the level's height range, the drag's power, the aim
// angle, the aim line's cap, the arrow's flight under the physics step, and the bot's solver
// for a shot that passes through a target.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace ArrowDuel {

// Arrow speed of a tap (power 0), world units per second.
inline constexpr float kMinForce = 5;
// The factor the rotations use to turn radians into degrees.
inline constexpr float kRadToDeg = 57.29578f;

// Largest height offset of an archer at this level: maxRange * clamp(level / 10, 0, 1).
float HeightRange(int32_t level, float maxRange);

// Power of a drag in [0, 1]: its length over the screen width, over maxDistance.
float ShotPower(engine::Vec2 start, engine::Vec2 end, float screenWidth, float maxDistance);
// Arrow speed for a power: lerp(kMinForce, maxForce, power).
float ShotForce(float power, float maxForce);

// Radians of the aim for a drag: the direction opposite to it.
float AimAngle(engine::Vec2 drag);
// Local y scale of an upper body aiming against this drag: -1 while the aim points left.
float AimMirrorY(engine::Vec2 drag);
// Whether a drag is long enough to give a direction: a press that has not moved (a tap) keeps
// the aim as it was instead of turning the archer round. `screenWidth` in pixels.
bool AimsWith(engine::Vec2 drag, float screenWidth);
// Share of the screen width a drag must reach to aim.
inline constexpr float kAimDeadZone = 0.01f;

// The aim line's end: pos, or the point maxLength from start towards pos when farther.
engine::Vec2 CapDrag(engine::Vec2 start, engine::Vec2 pos, float maxLength);

// Where a body launched from `start` with `velocity` is after `t` seconds under `gravity`,
// integrated as the physics world does (velocity first, then position, every `step` seconds).
// The stepped positions lie on the parabola of a launch velocity raised by gravity * step / 2;
// `step` 0 gives the exact parabola.
engine::Vec2 FlightPosition(engine::Vec2 start, engine::Vec2 velocity, engine::Vec2 gravity,
                            float step, float t);

// A shot to solve: the arrow leaves `reach` units from `pivot` along the aim direction.
struct ShotProblem {
    engine::Vec2 pivot;
    float reach = 0;
    engine::Vec2 target;
    float gravity = 9.81f; // downwards, units per second squared
    float step = 0.02f;    // physics step, seconds (0: continuous)
};

struct Shot {
    float angle = 0; // radians, counter-clockwise from +x
    float speed = 0; // world units per second
    float time = 0;  // seconds of flight to the target
};

// The flattest shot at `speed` whose path passes through the target, or none when the target
// is out of reach at that speed.
std::optional<Shot> SolveShot(const ShotProblem& problem, float speed);
// The first speed from `preferred` outwards (towards maxSpeed, then towards minSpeed) that
// reaches the target.
std::optional<Shot> SolveShot(const ShotProblem& problem, float preferred, float minSpeed,
                              float maxSpeed);

} // namespace ArrowDuel
