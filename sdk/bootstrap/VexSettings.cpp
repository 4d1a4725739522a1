#include "sdk/bootstrap/VexSettings.h"

#include <memory>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/platform/Resources.h"

MG_JSON_RECORD(AdUnits, BannerAdUnitId, InterstitialAdUnitId, RewardedVideoAdUnitId)
MG_JSON_RECORD(VexColor, r, g, b, a)
MG_JSON_RECORD(VexSettings, VexGameId, FacebookAppId, AdjustAppToken, AdjustEnvironment,
               AdjustInterstitialClickEvent, AdjustInterstitialImpressionEvent,
               AdjustRewardedImpressionEvent, AdjustBannerImpressionEvent, SafeDkAndroidAppId,
               SafeDkAndroidApiKey, OguryAndroidAppKey, AdMobAndroidAppId, ApplovinSDKKey,
               MoPubAdUnitAndroid, TapjoySdkAndroidKey, SafeDkIosAppId, SafeDkIosApiKey,
               AdMobIosAppId, MoPubAdUnitIOS, TapjoySdkIosKey, AppRaterMinimumNumberOfGamesPlayed,
               IronIosKey, IronAndroidKey, VungleIosAppId, VungleAndroidAppId, FyberAndroidAppId,
               FyberIosAppId, OguryIosAppId, VideoAdsAndroidGameId, VideoAdsIosGameId,
               BannerBackgroundColor, LogLevel, AutoRemoteConfigFetch)

namespace {
// The asset as this run loaded it, kept with the engine.
struct Cache {
    bool loaded = false;
    std::unique_ptr<VexSettings> asset;
};
Cache& TheCache() {
    return engine::EngineState<Cache>();
}
} // namespace

bool VexSettings::Parse(const std::string& text, VexSettings& out, std::string* error) {
    std::optional<VexSettings> s = engine::FromJson<VexSettings>(text, error);
    if (!s) return false;
    out = std::move(*s);
    return true;
}

VexSettings* VexSettings::NullableInstance() {
    Cache& c = TheCache();
    if (c.asset) return c.asset.get();
    if (c.loaded) return nullptr;
    c.loaded = true;
    std::optional<std::string> text = engine::Resources::LoadText("VexSettings");
    if (!text) return nullptr;
    auto asset = std::make_unique<VexSettings>();
    std::string error;
    if (!Parse(*text, *asset, &error)) {
        engine::EngineLog::Error("VexSettings resource is not a settings record: " + error);
        return nullptr;
    }
    c.asset = std::move(asset);
    return c.asset.get();
}

VexSettings& VexSettings::Instance() {
    if (VexSettings* s = NullableInstance()) return *s;
    engine::EngineLog::Info("VexSettings is null. Creating an instance");
    TheCache().asset = std::make_unique<VexSettings>();
    return *TheCache().asset;
}
