#pragma once
// The slicer's scene: camera, the tween host's curves, game manager with the shape templates, the
// slicer with the two pieces and their percentage labels, the touch controller with its line, and
// the first-visit hint.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace SliceHalf {

inline constexpr const char* kSceneName = "5050";

// A shape the levels offer: its outline (local, counter-clockwise, convex) and its colour.
struct ShapeTemplate {
    std::string name;
    std::vector<engine::Vec2> outline;
    engine::Color color;
};

// The templates in level order (the levels repeat them).
const std::vector<ShapeTemplate>& ShapeTemplates();

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace SliceHalf

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_SliceHalf();
