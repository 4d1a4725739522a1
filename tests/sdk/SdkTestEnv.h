#pragma once
// A headless engine with an in-memory store and the SDK's two service stand-ins.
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

inline void ResetSdkState() {
    UseSourceAssets();

    VexAds::Reset();
    VexAnalytics::Reset();
    VexRemoteConfigManager::Reset();
    VexSettings::ResetCache();
    VexLog::SetLogLevel(VexLogLevel::Error, false);
    engine::AppInfo::Reset();
}

struct SdkTestEnv {
    std::unique_ptr<engine::Engine> engine;
    engine::RemoteConfigService* remote = nullptr;
    engine::AnalyticsService* analytics = nullptr;

    explicit SdkTestEnv(std::string remoteSource = {}) {
        ResetSdkState();
        engine::StandardEngineOptions eo;
        eo.render.drawEveryFrame = false;
        eo.remote.source = std::move(remoteSource);
        engine::StandardEngine built = engine::MakeStandardEngine(std::move(eo));
        engine = std::move(built.engine);
        remote = built.remote;
        analytics = built.analytics;
    }
    ~SdkTestEnv() {
        engine.reset();
        ResetSdkState();
    }
};
