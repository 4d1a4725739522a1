#pragma once
// The ball's flight without contacts, and whether it drops cleanly through the rim: the
// bot's forecast, as plain functions.
#include "engine/core/Math.h"

namespace DunkFlap {

struct BallModel {
    float gravity = 0; // pull down, units per second squared
    float radius = 0;
    float wrapX = 0; // past +-wrapX the ball comes back at the other side
};

// The hoop as the ball meets it, in world units: the rim's two ends (small discs) and the
// backboard's box.
struct HoopShape {
    engine::Vec2 rimBack, rimFront;
    float rimRadius = 0;
    engine::Rect board;
};

struct FlightState {
    engine::Vec2 position, velocity;
};

// `seconds` of free flight, wrapping at the sides as the ball does.
FlightState Fly(FlightState state, const BallModel& ball, float seconds);

// Whether the ball, flying freely from `state`, falls through the rim between its ends with
// `margin` to spare on each side, touching neither rim nor board before, within `horizon`
// seconds.
bool DropsThrough(FlightState state, const BallModel& ball, const HoopShape& hoop, float margin,
                  float horizon = 2.5f);

} // namespace DunkFlap
