#pragma once
// The ring shooter's scene: camera, the turning disc with its level number, the ball queue and
// its template, the tap handler, the effects, the reset timer, the hint and the level table.
#include <vector>

#include "engine/core/Math.h"
#include "games/action/AA/LevelManager.h"

namespace AA {

inline constexpr const char* kSceneName = "AA";

// Where things stand (world units) and how big they are; the tests check the level table
// against them.
inline constexpr engine::Vec3 kDiscCentre{0, 2, 0};
inline constexpr float kPinRadius = 2;     // the pinning distance `r`
inline constexpr float kBallRadius = 0.2f; // the ball's picture and trigger
inline constexpr engine::Vec3 kFrontSlot{0, -0.9f, 0};
inline constexpr float kBallSpeed = 6; // units per second: the flight takes 0.15 s
// The rest view: on a 9:16 screen it is the camera of orthographic size 5 at (0, 1), the top
// eighth under the shell's menu bar.
inline constexpr engine::Rect kPlayArea{-2.8125f, -4, 5.625f, 8.75f};

// The shipped level records.
const std::vector<LevelInfo>& Levels();

void BuildScene();

} // namespace AA

void RegisterGame_AA();
