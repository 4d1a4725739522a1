/*
 * Works out, from one clock and a few counters, which of six states the interstitials are in, and
 * turns that state into a yes or no and into a text for the log. The state is not stored: it is
 * computed anew from the last display times and the games played at each question. The answers
 * change when the ad layer reports a finished interstitial, a rewarded video or a played game. One
 * fact outlives the run, the preference key saying that an interstitial was shown before.
 */
#include "sdk/ads/VexAdConditions.h"

#include "engine/core/Engine.h"
#include "engine/core/EnumName.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/bootstrap/VexLog.h"
#include "toolkit/TextFormat.h"

using State = VexAdConditions::AdConditionState;

const char* VexAdConditions::StateName(AdConditionState state) {
    // Kept in the order of the enumerators' values, 0 to 5.
    static const char* const names[] = {"FirstInterstitialReady",
                                        "FirstInterstitialEarly",
                                        "InterstitialEarlyNotEnoughGamesPlayed",
                                        "EnoughGamesPlayed",
                                        "RewardedWasShownRecently",
                                        "InterstitialReady"};
    return engine::EnumName(state, names, "Unknown");
}

VexAdConditions::VexAdConditions(int32_t delayBeforeFirstInterstitial,
                                 int32_t delayBetweenInterstitials,
                                 int32_t maxGamesBetweenInterstitialAds,
                                 int32_t rewardedGracePeriod)
    : _delayBeforeFirstInterstitial(delayBeforeFirstInterstitial),
      _delayBetweenInterstitials(delayBetweenInterstitials),
      _maxGamesPlayedBetweenInterstitials(maxGamesBetweenInterstitialAds),
      _rewardedGracePeriod(rewardedGracePeriod),
      _firstInterstitialDisplayed(engine::PlayerPrefs::HasKey(kFirstInterstitialKey)) {
    VexLog::Info(kTag,
                 toolkit::Composite(
                     "Interstitial ads display conditions set to : {0} (first interstitial: {1})",
                     {ToString(), _firstInterstitialDisplayed}));
}

double VexAdConditions::Now() {
    // Without a running engine the clock reads 0, so the conditions can be built and asked outside
    // one.
    return engine::Engine::HasCurrent() ? engine::Time::RealTimeDouble() : 0.0;
}

State VexAdConditions::GetCurrentConditionState() const {
    const double now = Now();
    // Tested first, so the grace period holds back even an interstitial that is otherwise due.
    // With a grace of 5 and a video finished at 50 s, this state lasts until 55 s.
    if (_rewardedVideosDelayFullscreen && now - _lastRewardedVideoTime < _rewardedGracePeriod)
        return State::RewardedWasShownRecently;
    if (_firstInterstitialDisplayed) {
        // With the default 30 s and an interstitial at 100 s, this is met from 130 s. The last
        // time starts at -1, so on a device that has seen one before, a new run meets it from 29
        // s.
        if (now - _lastInterstitialTime >= _delayBetweenInterstitials)
            return State::InterstitialReady;
        // Enough games replace the wait: at 120 s in that example, 3 games allow an interstitial
        // and 2 do not.
        if (_gamesPlayedSinceLastInterstitial >= _maxGamesPlayedBetweenInterstitials)
            return State::EnoughGamesPlayed;
        return State::InterstitialEarlyNotEnoughGamesPlayed;
    }
    // Before the first interstitial only the run's clock counts; games played do not shorten this
    // delay.
    return now < _delayBeforeFirstInterstitial ? State::FirstInterstitialEarly
                                               : State::FirstInterstitialReady;
}

bool VexAdConditions::AreConditionsMet() const {
    const State state = GetCurrentConditionState();
    VexLog::Info(kTag, GetCurrentStateToString());
    return state == State::FirstInterstitialReady || state == State::EnoughGamesPlayed ||
           state == State::InterstitialReady;
}

std::string VexAdConditions::GetCurrentStateToString() const {
    const State state = GetCurrentConditionState();
    return toolkit::Composite("{0} - {1}", {StateName(state), GetCurrentStateStatusString(state)});
}

std::string VexAdConditions::GetCurrentStateStatusString(AdConditionState state) const {
    const double now = Now();
    // Means something only in the states reached after an interstitial was shown; the two
    // first-interstitial texts use the clock itself.
    const double sinceInterstitial = now - _lastInterstitialTime;
    switch (state) {
    case State::FirstInterstitialReady:
    case State::FirstInterstitialEarly:
        return toolkit::Composite("{0:0}s/{1:0}s", {now, double(_delayBeforeFirstInterstitial)});
    case State::InterstitialEarlyNotEnoughGamesPlayed:
    case State::EnoughGamesPlayed:
        return toolkit::Composite("{0:0}s/{1:0}s - {2:0}/{3:0}",
                                  {sinceInterstitial, double(_delayBetweenInterstitials),
                                   _gamesPlayedSinceLastInterstitial,
                                   _maxGamesPlayedBetweenInterstitials});
    case State::RewardedWasShownRecently:
        return toolkit::Composite("{0:0}s/{1:0}s",
                                  {now - _lastRewardedVideoTime, double(_rewardedGracePeriod)});
    case State::InterstitialReady:
        return toolkit::Composite("{0:0}s/{1:0}s",
                                  {sinceInterstitial, double(_delayBetweenInterstitials)});
    }
    // Never thrown into the caller: the ad layer asks for this text before every interstitial.
    VexLog::Error(kTag, "Unknown ad condition state " + std::to_string(static_cast<int>(state)));
    return "Unknown";
}

void VexAdConditions::InterstitialDisplayed() {
    if (!_firstInterstitialDisplayed) {
        _firstInterstitialDisplayed = true;
        // The stored value does not matter, since the constructor asks only whether the key
        // exists.
        engine::PlayerPrefs::SetInt(kFirstInterstitialKey, 0);
    }
    _gamesPlayedSinceLastInterstitial = 0;
    _lastInterstitialTime = Now();
}

void VexAdConditions::RewardedVideoDisplayed(bool completed) {
    // A video that was not watched to its end starts no grace period.
    if (!_rewardedVideosDelayFullscreen || !completed) return;
    VexLog::Info("AdDisplayConditions",
                 toolkit::Composite("Rewarded Videos Delay Fullscreen is enabled. Delaying the "
                                    "next interstitial by {0}...",
                                    {_rewardedGracePeriod}));
    _lastRewardedVideoTime = Now();
}

std::string VexAdConditions::ToString() const {
    return toolkit::Composite("Ads conditions set to: {0}/{1}/{2}",
                              {_delayBeforeFirstInterstitial, _delayBetweenInterstitials,
                               _maxGamesPlayedBetweenInterstitials});
}
