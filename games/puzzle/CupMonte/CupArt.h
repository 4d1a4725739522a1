#pragma once
// The cup game's pictures, painted once in code and cached: a glossy cup with gold bands, the
// dark open end shown while a cup is lifted, and a shiny ball. Sizes are pixels at 100 pixels
// per unit; UI images stretch them over rectangles of the same size in canvas units.
#include "engine/render/Texture.h"

namespace CupMorte::CupArt {

inline constexpr int kCupWidth = 290;
inline constexpr int kCupHeight = 330;
inline constexpr int kMouthWidth = 270;
inline constexpr int kMouthHeight = 44;
inline constexpr int kBallDiameter = 92;

engine::Sprite Cup();
engine::Sprite Mouth();
engine::Sprite Ball();
// A soft dark ellipse laid under things that stand on the table.
engine::Sprite Shadow(int width, int height);

} // namespace CupMorte::CupArt
