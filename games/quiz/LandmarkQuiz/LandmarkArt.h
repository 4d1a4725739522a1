#pragma once
// The landmark quiz's pictures: each landmark on a rounded sky tile, from the emoji font where
// it has the landmark and drawn flat in code otherwise. Baked once per key.
#include <string>

#include "engine/render/Texture.h"

namespace LandmarkQuiz::LandmarkArt {

// Pixels of a tile's side.
inline constexpr int kTileSize = 300;

// The tile of a landmark key from Landmarks(); the neutral picture (logged) for an unknown key.
engine::Sprite Picture(const std::string& key);
// True for the keys drawn in code.
bool IsDrawn(const std::string& key);

} // namespace LandmarkQuiz::LandmarkArt
