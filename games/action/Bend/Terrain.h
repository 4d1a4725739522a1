#pragma once
// The stepped terrain as plain functions: drawing its corners, where the finish window lies on
// its last stretch, and the mask image that covers the sky above it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace Bend {

// The mask is W x H pixels at 100 pixels per unit; the constants below follow from it.
inline constexpr int kMaskWidth = 1024;
inline constexpr int kMaskHeight = 768;
inline constexpr float kTerrainLength = kMaskWidth / 100.f; // 10.24
inline constexpr float kRoomEnd = kMaskWidth / 100.f - 2;   // 8.24
inline constexpr float kHalfHeight = kMaskHeight / 200.f;   // 3.84
// The tip must come to rest strictly between these (snake coordinates).
inline constexpr float kFinishFrom = 6.3f;
inline constexpr float kFinishTo = 8.3f;
// The narrowest finish a terrain may leave on its last stretch: six frames of growth.
inline constexpr float kMinFinishWidth = 0.5f;

// How many corners a level's terrain has: 4 to 6 up to level 2, then 6 to 9.
int DrawPointCount(int level);

// A terrain polyline in its own coordinates (x from 0 to 10.24, heights in [-3.84, 0]): flat
// first stretch, then steps and flats (never two flats in a row), a flat last stretch at a new
// height. Every step goes at least its minimum further right, also when the room left is less
// than that. A terrain whose last stretch would leave less than kMinFinishWidth of the finish
// window is drawn again.
std::vector<engine::Vec3> GenerateTerrain(int level);
// One draw of the rules, without the check of the finish.
std::vector<engine::Vec3> DrawTerrain(int level);

// The points as the snake sees them: every x but the first's one less.
std::vector<engine::Vec3> ShiftForSnake(std::vector<engine::Vec3> points);

// The part of the finish window on the last stretch of snake-coordinate points (from > to when
// there is none).
struct FinishSpan {
    float from = 0, to = 0;
    float Width() const { return to - from; }
};
FinishSpan FinishWindow(const std::vector<engine::Vec3>& snakePoints);
// The tip's x wins (strictly inside the window).
bool InFinishWindow(float x);

// The terrain's height at x (its own coordinates), by its segments.
float HeightAt(const std::vector<engine::Vec3>& points, float x);
// Opaque white where a pixel lies above the terrain line (from just under its middle).
engine::Image BuildMask(const std::vector<engine::Vec3>& points);

} // namespace Bend
