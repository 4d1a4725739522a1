#pragma once
// Card pictures composed once into single textures (shadow, card and markings together), so a
// card draws as one quad plus its picture, and pictures resampled once to the size they are
// drawn at, so drawing copies pixels one to one. Sizes are pixels; sprites are at 100 pixels
// per unit. Results are cached by their parameters.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace MatchMemory::CardArt {

// Pixels around the card in the composed pictures, for the shadow.
constexpr int kShadowMargin = 20;

// The face-down card: shadow, the coloured back, an inset frame and a question mark.
engine::Sprite Back(int width, int height, float radius, engine::Color back, engine::Color mark);
// The face-up card: shadow and a white plate.
engine::Sprite Front(int width, int height, float radius);
// An emoji picture resampled to `width` pixels wide (height in proportion).
engine::Sprite Picture(std::string_view emoji, int width);

} // namespace MatchMemory::CardArt
