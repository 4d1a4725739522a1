/*
 * Reads the settings asset at most once per run and keeps it in engine-held state.
 * NullableInstance does the reading and remembers a failure; Instance builds on it and puts an
 * all-default record in the cache when nothing could be loaded, so after that NullableInstance
 * returns this record too. AppInformationLines turns a record into log text, passing secret values
 * through MaskedSecret.
 */
#include "sdk/bootstrap/VexSettings.h"

#include <memory>

#include "engine/core/EngineState.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/platform/Resources.h"

// The names listed are both field names and JSON member names, so renaming a field changes the
// format of the asset.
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
    // True once a read was tried, even a failed one; with no asset beside it, it means there is
    // nothing to load.
    bool loaded = false;
    std::unique_ptr<VexSettings> asset;
};
Cache& TheCache() {
    return engine::EngineState<Cache>();
}
} // namespace

bool VexSettings::Parse(const std::string& text, VexSettings& out, std::string* error) {
    // Reads into a separate record, so `out` keeps its old content when the text is refused.
    std::optional<VexSettings> s = engine::FromJson<VexSettings>(text, error);
    if (!s) return false;
    out = std::move(*s);
    return true;
}

VexSettings* VexSettings::NullableInstance() {
    Cache& c = TheCache();
    if (c.asset) return c.asset.get();
    if (c.loaded) return nullptr;
    // Set before reading, so a missing or refused resource is neither read nor logged again in
    // this run.
    c.loaded = true;
    std::optional<std::string> text = engine::Resources::LoadText("VexSettings");
    if (!text) return nullptr;
    auto asset = std::make_unique<VexSettings>();
    std::string error;
    if (!Parse(*text, *asset, &error)) {
        engine::EngineLog::Error("VexSettings resource is not a settings record: " + error);
        return nullptr;
    }
    // Reaches the cache only after a full parse, so no caller sees a half-read record.
    c.asset = std::move(asset);
    return c.asset.get();
}

VexSettings& VexSettings::Instance() {
    if (VexSettings* s = NullableInstance()) return *s;
    engine::EngineLog::Info("VexSettings is null. Creating an instance");
    // Fills the cache's empty place; later calls return this same object, so changes made to it
    // last for the run.
    TheCache().asset = std::make_unique<VexSettings>();
    return *TheCache().asset;
}

std::string MaskedSecret(const std::string& value) {
    return value.empty() ? std::string() : std::string("****");
}

std::vector<std::string> VexSettings::AppInformationLines() const {
    // Indexed by the enum's number: 0 is Sandbox, 1 is Production.
    const char* const environment[] = {"Sandbox", "Production"};
    struct Entry {
        const char* label;
        // Refers to the record's own field instead of copying it; the table lives only inside this
        // call.
        const std::string& value;
    };
    // The token must stay first, because the loop puts the environment line after entry 0. With 29
    // entries the dump has 31 lines: the heading, the entries and the environment.
    const Entry entries[] = {
        {"Adjust App Token: ", AdjustAppToken},
        {"Adjust Interstitial Click Event: ", AdjustInterstitialClickEvent},
        {"Adjust Interstitial Impression Event: ", AdjustInterstitialImpressionEvent},
        {"Adjust Rewarded Impression Event: ", AdjustRewardedImpressionEvent},
        {"Adjust Banner Impression Event: ", AdjustBannerImpressionEvent},
        {"Facebook ID (settings): ", FacebookAppId},
        {"SafeDK Android App Id: ", SafeDkAndroidAppId},
        {"SafeDK Android Api Key: ", SafeDkAndroidApiKey},
        {"SafeDK iOS App Id: ", SafeDkIosAppId},
        {"SafeDK iOS Api Key: ", SafeDkIosApiKey},
        {"Ogury App Key: ", OguryAndroidAppKey},
        {"Ogury iOS App Key: ", OguryIosAppId},
        {"AdMob Android App Id: ", AdMobAndroidAppId},
        {"AdMob iOS App Id: ", AdMobIosAppId},
        {"MoPub Android Interstitial: ", MoPubAdUnitAndroid.InterstitialAdUnitId},
        {"MoPub Android Rewarded: ", MoPubAdUnitAndroid.RewardedVideoAdUnitId},
        {"MoPub Android Banner: ", MoPubAdUnitAndroid.BannerAdUnitId},
        {"MoPub iOS Interstitial: ", MoPubAdUnitIOS.InterstitialAdUnitId},
        {"MoPub iOS Rewarded: ", MoPubAdUnitIOS.RewardedVideoAdUnitId},
        {"MoPub iOS Banner: ", MoPubAdUnitIOS.BannerAdUnitId},
        {"Tapjoy Android SDK Key: ", TapjoySdkAndroidKey},
        {"Tapjoy iOS SDK Key: ", TapjoySdkIosKey},
        {"Applovin SDK Key: ", ApplovinSDKKey},
        {"IronSource Android App Key: ", IronAndroidKey},
        {"IronSource iOS App Key: ", IronIosKey},
        {"Vungle Android: ", VungleAndroidAppId},
        {"Vungle iOS: ", VungleIosAppId},
        {"Video Ads Android Game Id: ", VideoAdsAndroidGameId},
        {"Video Ads iOS Game Id: ", VideoAdsIosGameId},
    };
    std::vector<std::string> lines{"--------App Information--------"};
    for (const Entry& e : entries) {
        const std::string_view label = e.label;
        // The label decides, and case counts: the value after "Ogury App Key: " is masked, the one
        // after "AdMob iOS App Id: " is shown. A new secret needs Key or Token in its label to be
        // hidden.
        const bool secret = label.find("Key") != std::string_view::npos ||
                            label.find("Token") != std::string_view::npos;
        lines.push_back(std::string(label) + (secret ? MaskedSecret(e.value) : e.value));
        // The environment follows the token, as its enum name.
        if (&e == &entries[0])
            lines.push_back(std::string("Adjust Environment: ") +
                            engine::EnumName(AdjustEnvironment, environment));
    }
    return lines;
}
