#pragma once
// Whether an interstitial may be shown now: a delay before the first one ever shown on the
// device, a minimum time between them (or enough games played since the last one), and a grace
// period after a rewarded video. Times are the run's unscaled clock in seconds.
#include <cstdint>
#include <string>

class VexAdConditions {
  public:
    static constexpr const char* kTag = "VexAdConditions";
    // Marks, for good, that an interstitial was once shown on this device.
    static constexpr const char* kFirstInterstitialKey = "Vex.Ads.Interstitial.AppLaunch";

    enum class AdConditionState : int32_t {
        FirstInterstitialReady = 0,
        FirstInterstitialEarly = 1,
        InterstitialEarlyNotEnoughGamesPlayed = 2,
        EnoughGamesPlayed = 3,
        RewardedWasShownRecently = 4,
        InterstitialReady = 5,
    };
    static const char* StateName(AdConditionState state);

    VexAdConditions() : VexAdConditions(30, 30, 3, 5) {}
    VexAdConditions(int32_t delayBeforeFirstInterstitial, int32_t delayBetweenInterstitials,
                    int32_t maxGamesBetweenInterstitialAds, int32_t rewardedGracePeriod);

    bool AreConditionsMet() const;
    AdConditionState GetCurrentConditionState() const;
    std::string GetCurrentStateToString() const;
    // "Unknown" (logged) for a value outside the enumeration.
    std::string GetCurrentStateStatusString(AdConditionState state) const;
    void InterstitialDisplayed();
    void RewardedVideoDisplayed(bool completed);
    void GamePlayed() { ++_gamesPlayedSinceLastInterstitial; }
    std::string ToString() const;

    int32_t GamesPlayedSinceLastInterstitial() const { return _gamesPlayedSinceLastInterstitial; }
    bool FirstInterstitialDisplayed() const { return _firstInterstitialDisplayed; }

  private:
    static double Now();

    int32_t _delayBeforeFirstInterstitial;
    int32_t _delayBetweenInterstitials;
    int32_t _maxGamesPlayedBetweenInterstitials;
    int32_t _rewardedGracePeriod;
    bool _firstInterstitialDisplayed;
    int32_t _gamesPlayedSinceLastInterstitial = 0;
    double _lastInterstitialTime = -1;
    bool _rewardedVideosDelayFullscreen = true;
    double _lastRewardedVideoTime = -1;
};
