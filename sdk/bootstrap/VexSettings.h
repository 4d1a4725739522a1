#pragma once
// The SDK settings asset, shipped as the resource "VexSettings" (JSON, members named like the
// fields; missing members keep their zero value).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "sdk/bootstrap/VexLog.h"

enum class VexAdjustEnvironment : int32_t { Sandbox = 0, Production = 1 };

struct AdUnits {
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedVideoAdUnitId;
    bool IsEmpty() const {
        return BannerAdUnitId.empty() && InterstitialAdUnitId.empty() &&
               RewardedVideoAdUnitId.empty();
    }
};

// Four floats, zero unless the asset sets them.
struct VexColor {
    float r = 0, g = 0, b = 0, a = 0;
    engine::Color ToColor() const { return {r, g, b, a}; }
};

struct VexSettings {
    std::string VexGameId;
    std::string FacebookAppId;
    std::string AdjustAppToken;
    VexAdjustEnvironment AdjustEnvironment = VexAdjustEnvironment::Sandbox;
    std::string AdjustInterstitialClickEvent;
    std::string AdjustInterstitialImpressionEvent;
    std::string AdjustRewardedImpressionEvent;
    std::string AdjustBannerImpressionEvent;
    std::string SafeDkAndroidAppId;
    std::string SafeDkAndroidApiKey;
    std::string OguryAndroidAppKey;
    std::string AdMobAndroidAppId;
    std::string ApplovinSDKKey;
    AdUnits MoPubAdUnitAndroid;
    std::string TapjoySdkAndroidKey;
    std::string SafeDkIosAppId;
    std::string SafeDkIosApiKey;
    std::string AdMobIosAppId;
    AdUnits MoPubAdUnitIOS;
    std::string TapjoySdkIosKey;
    std::string AppRaterMinimumNumberOfGamesPlayed;
    std::string IronIosKey;
    std::string IronAndroidKey;
    std::string VungleIosAppId;
    std::string VungleAndroidAppId;
    std::string FyberAndroidAppId;
    std::string FyberIosAppId;
    std::string OguryIosAppId;
    std::string VideoAdsAndroidGameId;
    std::string VideoAdsIosGameId;
    VexColor BannerBackgroundColor;
    VexLogLevel LogLevel = VexLogLevel::Error;
    bool AutoRemoteConfigFetch = false;

    // The cached asset, loaded on first use; null when it is missing or unreadable.
    static VexSettings* NullableInstance();
    // Never null: an asset with every field at its zero value when none could be loaded.
    static VexSettings& Instance();
    // Reads the asset text; false (reason in `error`) when it is not a settings record.
    static bool Parse(const std::string& text, VexSettings& out, std::string* error = nullptr);

    // The "--------App Information--------" block of the start-up dump, one line per setting
    // in the dump's order. A key or token (a label naming Key or Token) shows as "****" when
    // set and empty when not: no character of a secret reaches the log.
    std::vector<std::string> AppInformationLines() const;
};

// What a secret setting shows in logs: "****" when set, empty when not.
std::string MaskedSecret(const std::string& value);
