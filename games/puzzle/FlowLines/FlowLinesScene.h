#pragma once
// The flow puzzle's scene: camera, backdrop, title and line counter, the tracer with its ten
// game areas and segment template, the finger's indicator, the state keeper and the hint.

namespace FlowLines {

inline constexpr const char* kSceneName = "FlowLines";

// Builds the scene's objects into the current world, with the bot when the shell's bots are on.
void BuildScene();

} // namespace FlowLines

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_FlowLines();
