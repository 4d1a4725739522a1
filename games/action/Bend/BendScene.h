#pragma once
// The snake bend's scene.
namespace Bend {

inline constexpr const char* kSceneName = "Bend";

// Builds the scene's objects (the registered builder).
void BuildScene();

} // namespace Bend

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_Bend();
