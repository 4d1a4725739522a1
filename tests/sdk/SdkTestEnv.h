#pragma once
// The standard headless engine with an in-memory store. The SDK's run state lives with the
// engine, so each environment starts fresh.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PrefStore.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "engine/standard/StandardEngine.h"
#include "sdk/ads/VexAds.h"
#include "sdk/analytics/VexAnalytics.h"
#include "sdk/bootstrap/VexLog.h"
#include "sdk/bootstrap/VexSettings.h"
#include "sdk/config/VexRemoteConfigManager.h"

// ctest does not pass the assets folder on (the test properties split its environment list),
// so the shipped resources are found from this file's place in the source tree.
inline void UseSourceAssets() {
    if (std::getenv("MINIGAMES_ASSETS")) return;
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    setenv("MINIGAMES_ASSETS", (root / "assets").c_str(), 0);
}

struct SdkTestEnv {
    std::unique_ptr<engine::Engine> engine;
    engine::RemoteConfigService* remote = nullptr;
    engine::AnalyticsService* analytics = nullptr;

    explicit SdkTestEnv(std::string remoteSource = {}) {
        UseSourceAssets();
        engine::StandardEngineOptions eo;
        eo.render.drawEveryFrame = false;
        eo.remote.source = std::move(remoteSource);
        engine::StandardEngine built = engine::MakeStandardEngine(std::move(eo));
        engine = std::move(built.engine);
        remote = built.remote;
        analytics = built.analytics;
    }
};
