#pragma once
// The one entry point for ads: interstitials between levels (under the display rule), rewarded
// videos the player chooses, and the banner at the bottom. Started by the start-up object once
// consent is known: it initialises the ad-mediation SDK with the configured networks, creates
// one unit per format, forwards consent, and turns every impression into attribution events,
// analytics events and an impression record for the publisher's tracking service.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Listeners.h"
#include "engine/core/Routine.h"
#include "engine/services/MediationSdk.h"
#include "sdk/ads/VexAdConditions.h"
#include "sdk/bootstrap/VexEvent.h"
#include "sdk/bootstrap/VexSettings.h"

enum class AdUnitType : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

class VexInterstitialAd;
class VexRewardedAd;
class VexBannerAd;

class VexAds {
  public:
    static constexpr const char* kTag = "VexAds";
    // The adapter configuration class the Fyber network names.
    static constexpr const char* kFyberConfigurationClass =
        "com.inneractive.api.ads.mediations.InneractiveAdapterConfiguration";
    static constexpr const char* kSmaatoInitializerClass =
        "com.vex.utils.initializers.smaato.SmaatoInitializer";

    // Raised once every ad unit was created.
    static VexEvent<>& AdsRequested();

    // Starts the ad layer with these units (once, when consent is known).
    static void Init(const AdUnits& adUnits);
    static bool IsInitialized();
    // The mediation SDK reported itself initialised.
    static bool IsInitComplete();

    // onComplete runs only after an interstitial was shown and closed.
    static void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions);
    // onComplete(true) when the reward was earned, false when closed or failed without it, or
    // at once when no video is loaded; without a rewarded unit nothing is called.
    static void ShowRewardedVideo(std::function<void(bool)> onComplete,
                                  const std::string& rewardedPlace);
    // The callback receives the banner height in pixels once an ad loaded.
    static void ShowBanner(std::function<void(float)> onBannerDisplayed);
    static void HideBanner();
    static bool IsBannerShowing();
    // A banner was asked for before the mediation SDK finished starting.
    static bool BannerPending();
    static bool IsInterstitialAvailable();
    static bool IsRewardedLoaded(bool logMissedOpportunity);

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

    static void SetAdUnit(AdUnitType type, const std::string& adUnit);
    static void DestroyIntersitital();
    static void DestroyRewarded();
    static void DestroyBanner();

    // The current units (null when the format has none).
    static VexInterstitialAd* Interstitial();
    static VexRewardedAd* Rewarded();
    static VexBannerAd* Banner();

  private:
    struct State;
    static State& Run();
    static void InitMediation();
    static void OnSdkInitialized();
    static engine::Routine AdRequestRoutine();
    static void OnImpressionTracked(const std::string& adUnit,
                                    const engine::AdImpressionData& impression);
    static void SendImpressionRecord(const engine::AdImpressionData& impression);
};
