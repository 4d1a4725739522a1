#pragma once
#include "engine/core/Math.h"
#include "games/action/LineHoop/DunkPlanner.h"

namespace LineHoop {

inline constexpr const char* kSceneName = "LineHoop";

// Shown whole under the menu bar on every screen: the baskets' whole range with their nets,
// the balls' columns and the serve at the bottom. Lines are drawn inside it.
inline constexpr engine::Rect kPlayArea{-17, -36.5f, 34, 57.5f};

// The physical values the scene's templates are built with.
Court SceneCourt();

void BuildScene();

} // namespace LineHoop

void RegisterGame_LineHoop();
