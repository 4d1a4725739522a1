#pragma once
// How the program sets the shell up on a standard engine (engine/standard, which brings the
// services the shell uses): its scenes and the scene to start with. Call before the games
// register their scenes (theirs replace the placeholders).
#include <string>

namespace engine {
class Engine;
}

namespace shell {

inline constexpr const char* kStartupScene = "Startup";

struct ShellOptions {
    // `--bots`: every scene's bot plays; the shell answers unlock offers itself.
    bool bots = false;
    // With bots: the shell's bot skips a level through a rewarded video every this many levels
    // (0: never).
    int botSkipEvery = 0;
    // `--scene NAME`: the hand-over plays NAME first, then the normal cycle goes on.
    std::string scene;
};

struct InstallResult {
    std::string firstScene; // the scene to load first
    std::string error;      // empty when the options were good
};

InstallResult InstallShell(engine::Engine& engine, const ShellOptions& options);

// The start-up scene and a placeholder for each of the eighteen game scenes.
void RegisterShellScenes();
// The `--scene` target of this run, or empty.
const std::string& StartSceneOverride();
void SetStartSceneOverride(std::string sceneName);

} // namespace shell
