#pragma once
// How the program sets the shell up: the services it needs, its scenes and the scene to start
// with. Call after the preference store was added to the engine (the analytics table is kept
// beside it) and before the games register their scenes (theirs replace the placeholders).
#include <string>

namespace engine {
class Engine;
}

namespace shell {

inline constexpr const char* kStartupScene = "Startup";

struct ShellOptions {
    // `--remote-config`: a JSON file (key -> value) or an http(s) address answering one.
    // Empty: fetches fail and the shipped defaults stay in force.
    std::string remoteConfig;
    // `--offline`: the device reports no internet; remote fetches fail.
    bool offline = false;
    // `--bots`: every scene's bot plays; the shell answers unlock offers itself.
    bool bots = false;
    // `--scene NAME`: the hand-over plays NAME first, then the normal cycle goes on.
    std::string scene;
    // File for the analytics table; empty: beside the preference store, or in memory when the
    // store has no file.
    std::string analyticsPath;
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
