#include "shell/Shell.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PrefStore.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "shell/GameManager.h"
#include "shell/Placeholder.h"
#include "shell/Startup.h"

namespace shell {
namespace {
std::string& Override() {
    static std::string scene;
    return scene;
}
bool IsAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}
} // namespace

const std::string& StartSceneOverride() {
    return Override();
}

void SetStartSceneOverride(std::string sceneName) {
    Override() = std::move(sceneName);
}

void RegisterShellScenes() {
    engine::Scenes::Register(kStartupScene, [] { BuildStartupScene(); });
    for (const auto& [code, scene] : GameManager::_GameCodeDict()) {
        const std::string name = scene;
        engine::Scenes::Register(name, [name] { BuildPlaceholderScene(name); });
    }
}

InstallResult InstallShell(engine::Engine& engine, const ShellOptions& options) {
    InstallResult result;
    if (!options.scene.empty() && options.scene != kStartupScene &&
        GameManager::CodeOfScene(options.scene).empty()) {
        result.error = "unknown scene '" + options.scene + "'";
        return result;
    }
    if (!options.remoteConfig.empty() && !IsAddress(options.remoteConfig) &&
        !std::filesystem::is_regular_file(options.remoteConfig)) {
        result.error = "remote configuration file '" + options.remoteConfig + "' does not exist";
        return result;
    }
    GameManager::SetBotsEnabled(options.bots);
    if (options.offline) engine::AppInfo::SetOffline(true);
    if (!engine.GetSystem<engine::RemoteConfigService>())
        engine.AddSystem(std::make_unique<engine::RemoteConfigService>(
            engine::RemoteConfigSettings{options.remoteConfig}));
    if (!engine.GetSystem<engine::AnalyticsService>()) {
        std::string path = options.analyticsPath;
        if (path.empty())
            if (engine::PrefStore* prefs = engine::PrefStore::Current())
                path = engine::AnalyticsService::PathBeside(prefs->Path());
        engine.AddSystem(std::make_unique<engine::AnalyticsService>(engine::AnalyticsConfig{path}));
    }
    RegisterShellScenes();
    SetStartSceneOverride(options.scene == kStartupScene ? std::string() : options.scene);
    result.firstScene = kStartupScene;
    return result;
}

} // namespace shell
