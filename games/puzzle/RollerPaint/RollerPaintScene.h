#pragma once
// The roller grid's scene.
namespace RollerPaint {

inline constexpr const char* kSceneName = "RollerPaint";

// Builds the scene's objects (the registered builder).
void BuildScene();

} // namespace RollerPaint

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_RollerPaint();
