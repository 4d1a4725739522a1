#pragma once
// A headless engine with a fresh in-memory store, scripted input and the shell installed. The
// shell's and the SDK's run state lives with the engine, so each environment starts fresh.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/VexAds.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexSettings.h"
#include "sdk/config/VexRemoteConfigManager.h"
#include "shell/GameConfig.h"
#include "shell/GameManager.h"
#include "shell/Shell.h"
#include "shell/SunAnimation.h"
#include "shell/UnlockPanel.h"

// ctest does not pass the assets folder on (the test properties split its environment list),
// so the shipped resources are found from this file's place in the source tree.
inline void UseSourceAssets() {
    if (std::getenv("MINIGAMES_ASSETS")) return;
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    setenv("MINIGAMES_ASSETS", (root / "assets").c_str(), 0);
}

// Engine options for a screen of `width` x `height` pixels.
inline engine::StandardEngineOptions ScreenOf(int width, int height) {
    engine::StandardEngineOptions eo;
    eo.screenWidth = width;
    eo.screenHeight = height;
    return eo;
}

struct ShellTestEnv {
    std::unique_ptr<engine::Engine> engine;
    engine::PrefStore* prefs = nullptr;
    engine::InputSystem* input = nullptr;
    engine::RenderSystem* render = nullptr;

    explicit ShellTestEnv(shell::ShellOptions options = {}, engine::StandardEngineOptions eo = {},
                          bool withAds = false) {
        UseSourceAssets();
        eo.render.drawEveryFrame = false;
        engine::StandardEngine built = engine::MakeStandardEngine(std::move(eo));
        engine = std::move(built.engine);
        prefs = built.prefs;
        input = built.input;
        render = built.render;
        // The shell's own behaviour is tried without ads; the ad layer has tests of its own.
        if (!withAds) VexSettings::Instance().MoPubAdUnitAndroid = AdUnits{};
        shell::InstallResult r = shell::InstallShell(*engine, options);
        error = r.error;
        firstScene = r.firstScene;
    }

    engine::RemoteConfigService& Remote() {
        return *engine->GetSystem<engine::RemoteConfigService>();
    }
    engine::AnalyticsService& Analytics() { return *engine->GetSystem<engine::AnalyticsService>(); }
    // Serves `values` as activated remote values (the service is then set up).
    void ServeRemote(const engine::RemoteValues& values) { Remote().SetDefaults(values); }
    void Start() { engine->GetScenes().LoadNow(firstScene); }
    const std::string& Scene() const { return engine->GetScenes().ActiveName(); }
    // Frames until `pred` holds (false after `maxFrames`).
    template <class P> bool StepUntil(P pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine->Step();
        }
        return pred();
    }
    void Tap(engine::Vec2 pixel) { input->Tap(0, pixel); }

    std::string error;
    std::string firstScene;
};
