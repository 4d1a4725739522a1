/*
 * Prepares an engine to run the shell: checks the options, passes them on as shared settings,
 * registers the scenes and names the one to load first. InstallShell makes its checks before it
 * changes anything, so a result with an error leaves no setting behind. A requested scene is not
 * loaded first; it is kept as an override for later, and start-up still comes first.
 */
#include "shell/Shell.h"

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/services/Analytics.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/RemoteConfig.h"
#include "shell/GameCatalogue.h"
#include "shell/GameManager.h"
#include "shell/Placeholder.h"
#include "shell/Startup.h"

namespace shell {
namespace {
// EngineState is looked up by type, so the string gets a type of its own and cannot be mixed up
// with another one.
struct StartOverride {
    std::string scene;
};
std::string& Override() {
    return engine::EngineState<StartOverride>().scene;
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
    for (const GameRecord& game : GameCatalogue()) {
        const std::string name = game.scene;
        engine::Scenes::Register(name, [name] { BuildPlaceholderScene(name); });
    }
}

InstallResult InstallShell(engine::Engine& engine, const ShellOptions& options) {
    InstallResult result;
    if (!engine.GetSystem<engine::RemoteConfigService>() ||
        !engine.GetSystem<engine::AnalyticsService>()) {
        result.error = "the shell needs the standard engine's services";
        return result;
    }
    if (!options.scene.empty() && options.scene != kStartupScene &&
        GameManager::CodeOfScene(options.scene).empty()) {
        result.error = "unknown scene '" + options.scene + "'";
        return result;
    }
    GameManager::SetBotsEnabled(options.bots);
    // With bots off the interval is forced to 0, whatever botSkipEvery says.
    GameManager::BotSkipEvery() = options.bots ? options.botSkipEvery : 0;
    // The house ads promote the collection's own games.
    if (auto* mediation = engine.GetSystem<engine::MediationSdk>()) {
        std::vector<engine::HouseAdCreative> creatives;
        for (const GameRecord& g : GameCatalogue())
            creatives.push_back({g.title, g.cardEmoji, g.cardTop, g.cardBottom});
        mediation->SetHouseAds(std::move(creatives));
    }
    RegisterShellScenes();
    // Asking for the start-up scene itself is stored as no override, since it is the first scene
    // anyway.
    SetStartSceneOverride(options.scene == kStartupScene ? std::string() : options.scene);
    result.firstScene = kStartupScene;
    return result;
}

} // namespace shell
