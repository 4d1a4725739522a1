#pragma once
// The ad layer's entry point. Until the mediation layer is built there are no ad units:
// interstitial requests are refused with a log line, a rewarded video is never loaded (the
// callback hears false at once), and a banner asked for is remembered for when the units exist.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/ads/VexAdConditions.h"
#include "sdk/bootstrap/VexEvent.h"
#include "sdk/bootstrap/VexSettings.h"

enum class AdUnitType : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

class VexAds {
  public:
    static constexpr const char* kTag = "VexAds";

    // Raised once every ad unit was created.
    static VexEvent<>& AdsRequested();

    // Starts the ad layer with the units of the settings (once consent is known). Until the
    // mediation layer exists it only records the units.
    static void Init(const AdUnits& adUnits);
    static bool IsInitialized();
    static const AdUnits& Units();
    // Replaces the interstitial display rule (the game configuration's override).
    static void SetAdConditions(int32_t delayInSecondsBeforeFirstInterstitialAd,
                                int32_t delayInSecondsBetweenInterstitialAds,
                                int32_t maxGamesBetweenInterstitialAds,
                                int32_t rewardedGracePeriod);
    // Empty until the ad layer starts or the override sets them.
    static const std::optional<VexAdConditions>& Conditions();
    // The rule's state text, or "VexAds is not initialized!" before Init.
    static std::string GetAdConditionsState();
    static void SetConsent(bool adsConsent);
    static std::optional<bool> Consent();

    // onComplete runs only after an interstitial was shown and closed.
    static void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions);
    // onComplete(true) when the reward was earned, false otherwise.
    static void ShowRewardedVideo(std::function<void(bool)> onComplete,
                                  const std::string& rewardedPlace);
    // The callback receives the banner height in pixels once an ad loaded.
    static void ShowBanner(std::function<void(float)> onBannerDisplayed);
    static void HideBanner();
    static bool IsBannerShowing();
    // A banner was asked for before the ad layer finished starting.
    static bool BannerPending();

  private:
    // The ad layer's run state, kept with the engine.
    struct State {
        VexEvent<> adsRequested;
        bool _initComplete = false;
        bool _bannerShouldShow = false;
        bool _bannerShown = false;
        std::function<void(float)> _bannerCallback;
        std::string _lastRewardedPlace;
        bool _initialized = false;
        AdUnits _units;
        std::optional<VexAdConditions> _adConditions;
        engine::Subscription _gamesPlayed;
        std::optional<bool> _adsConsent;
    };
    static State& Run();
};
