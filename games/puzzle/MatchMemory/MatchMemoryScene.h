#pragma once
// The memory game's scene: camera, game manager, deck builder with its card
// templates, the twelve slots in a 3 x 4 grid, and the first-visit hint.

namespace MatchMemory {

inline constexpr const char* kSceneName = "MatchMemory";

// Builds the scene's objects into the current world (the scene builder registered below),
// with the bot when the shell's bots are on.
void BuildScene();

} // namespace MatchMemory

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_MatchMemory();
