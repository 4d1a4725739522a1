#pragma once
// The cup game's scene: the camera, the game canvas it renders (background, table, the ball
// and the three cups with their buttons, the line over the table), the first-visit hint and
// the controller.

namespace CupMorte {

inline constexpr const char* kSceneName = "CupMonte";

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace CupMorte

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_CupMonte();
