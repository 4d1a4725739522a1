#pragma once
// The level's layout as plain numbers: how high the two pads stand for a level index. The
// draws come from a seeded generator, so a level always gets the same pads.
#include <cstdint>

#include "engine/core/Random.h"

namespace Mars {

// Pads never stand lower than this (world units, pad centre).
inline constexpr float kLowestPad = -4.4f;
// Height range the pads may use once the difficulty is full.
inline constexpr float kPadSpan = 7.4f;
// The lander is placed this far straight above the start pad's centre.
inline constexpr float kLanderLift = 0.785f;

struct PadHeights {
    float start = 0; // start pad's centre height
    float end = 0;   // landing pad's centre height
};

// 0.1 at level 0, +0.09 per level, 1 from level 10 on (negative levels stay at 0.1).
float Difficulty(int32_t level);
// Highest pad height of a level: -3.66 at level 0, 3.0 from level 10 on.
float UpperPadHeight(int32_t level);
// Seeds `rng` with the level and draws the start pad's height, then the landing pad's, each
// uniformly in [kLowestPad, UpperPadHeight(level)].
PadHeights DrawPadHeights(int32_t level, engine::RandomGenerator& rng);

} // namespace Mars
