#pragma once
// Where a cut ball goes: the swing on the rope and the free flight after the cut, as plain
// functions (the bot's forecast; the game itself runs on the physics).
#include <optional>

#include "engine/core/Math.h"

namespace BasketFall {

struct BallState {
    engine::Vec2 position;
    engine::Vec2 velocity;
};

// The ball on a rope of fixed length about `pivot`, moved on by `seconds` under `gravity`
// (units per second squared, pulling down).
BallState AdvanceSwing(BallState state, engine::Vec2 pivot, float gravity, float seconds);

// The x at which a ball flying freely from `state` comes down through `height`, or none when
// it never does.
std::optional<float> LandingX(BallState state, float gravity, float height);

} // namespace BasketFall
