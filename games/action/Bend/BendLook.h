#pragma once
// The snake bend's pictures, made in code.
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Bend::Look {

// Back to front.
enum Order : int {
    kSky = -100,
    kSun = -95,
    kHills = -90,
    kGround = -40,
    kTerrain = -10,
    kFinish = -5,
    kSnake = 10,
    kEyes = 12,
    kHint = 30,
};

inline constexpr engine::Color kSkyTop = engine::Color::RGBA8(255, 196, 140);
inline constexpr engine::Color kSkyBottom = engine::Color::RGBA8(255, 236, 200);
inline constexpr engine::Color kSoil = engine::Color::RGBA8(126, 84, 60);
inline constexpr engine::Color kSnakeTail = engine::Color::RGBA8(46, 150, 72);
inline constexpr engine::Color kSnakeHead = engine::Color::RGBA8(126, 214, 84);

// The terrain line's tile: a band of turf over a strip of warm stone (tiled along the line).
engine::Sprite TurfTile();
// The earth under the terrain: soil shading down into deep rock, pebbles scattered.
engine::Sprite EarthPicture(int width, int height);
// Two round eyes side by side, looking forward (up the picture).
engine::Sprite EyesPicture();
// A chequered flag on a pole, the pole's foot at the picture's bottom middle.
engine::Sprite FlagPicture();

} // namespace Bend::Look
