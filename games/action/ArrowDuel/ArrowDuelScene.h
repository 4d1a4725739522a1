#pragma once
// The archery duel's scene: camera and sky, the two archers on their towers, the ground and the
// side walls that end every arrow, the input hub, the aim line, the arrow counter and the
// first-visit hint.

namespace ArrowDuel {

inline constexpr const char* kSceneName = "ArrowDuel";

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace ArrowDuel

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_ArrowDuel();
