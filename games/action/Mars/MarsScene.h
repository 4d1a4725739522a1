#pragma once
// The platform hopper's scene.
namespace Mars {

inline constexpr const char* kSceneName = "Mars";

// Builds the scene's objects (the registered builder).
void BuildScene();

} // namespace Mars

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_Mars();
