#pragma once
// The dunk shot's scene.
#include <vector>

#include "engine/core/Math.h"

namespace DunkFlap {

inline constexpr const char* kSceneName = "DunkFlap";

// The preset hoop places (the rim's middle, world units), as the scene gives them to the hoop.
const std::vector<engine::Vec2>& HoopPlaces();

// Builds the scene's objects (the registered builder).
void BuildScene();

} // namespace DunkFlap

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_DunkFlap();
