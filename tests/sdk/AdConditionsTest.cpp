// The interstitial display rule on the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/ads/VexAdConditions.h"
#include "sdk/bootstrap/VexBehaviour.h"

namespace {

using engine::PlayerPrefs;
using S = VexAdConditions::AdConditionState;

// The default rule, with four limits in play: 30 s before the first interstitial, 30 s between
// later ones, 3 games, and a 5 s grace after a reward.
TEST(VexAdConditionsRule, AFreshInstallWaitsOutTheGraceAndTheFirstDelay) {
    SdkTestEnv env;
    VexAdConditions c;
    struct Step {
        double at;
        const char* text;
        bool met;
    };
    // No reward yet counts as one at -1 s, so the first 4 s are a grace period too.
    const Step steps[] = {
        {2, "RewardedWasShownRecently - 3s/5s", false},
        {10, "FirstInterstitialEarly - 10s/30s", false},
        {29.5, "FirstInterstitialEarly - 30s/30s", false}, // rounded text, still early
        {31, "FirstInterstitialReady - 31s/30s", true},
    };
    // RunUntil takes a time on the clock, not a length, so the steps must stay in rising order. At
    // 2 s the assumed reward is 2 + 1 = 3 s old, which gives the first text.
    for (const Step& s : steps) {
        env.engine->RunUntil(s.at);
        EXPECT_EQ(c.GetCurrentStateToString(), s.text) << s.at;
        EXPECT_EQ(c.AreConditionsMet(), s.met) << s.at;
    }
}

TEST(VexAdConditionsRule, AfterAnInterstitialTheDelayOrEnoughGamesAllowTheNext) {
    SdkTestEnv env;
    VexAdConditions c;
    env.engine->RunUntil(31);
    c.InterstitialDisplayed();
    EXPECT_TRUE(PlayerPrefs::HasKey(VexAdConditions::kFirstInterstitialKey));
    // The mark is the key's presence, as its value is 0. The default of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(VexAdConditions::kFirstInterstitialKey, -1), 0);
    env.engine->RunFor(10);
    EXPECT_EQ(c.GetCurrentStateToString(), "InterstitialEarlyNotEnoughGamesPlayed - 10s/30s - 0/3");
    c.GamePlayed();
    c.GamePlayed();
    EXPECT_FALSE(c.AreConditionsMet());
    // The third game opens the rule although only 10 of the 30 s have passed: either limit is
    // enough.
    c.GamePlayed();
    EXPECT_EQ(c.GetCurrentConditionState(), S::EnoughGamesPlayed);
    EXPECT_TRUE(c.AreConditionsMet());
    // 10 + 21 = 31 s since the interstitial. The elapsed delay is now the reported reason,
    // although the three games still count.
    env.engine->RunFor(21);
    EXPECT_EQ(c.GetCurrentStateToString(), "InterstitialReady - 31s/30s");
    // Showing one restarts the delay and clears the count, so the rule closes again at once.
    c.InterstitialDisplayed();
    EXPECT_EQ(c.GamesPlayedSinceLastInterstitial(), 0);
    EXPECT_FALSE(c.AreConditionsMet());
}

TEST(VexAdConditionsRule, OnLaterRunsTheMarkSkipsTheFirstDelay) {
    SdkTestEnv env;
    // Stored before the rule is built, as an earlier run would have left it.
    PlayerPrefs::SetInt(VexAdConditions::kFirstInterstitialKey, 0);
    VexAdConditions c;
    EXPECT_TRUE(c.FirstInterstitialDisplayed());
    // With no interstitial in this run, the last one counts as shown at -1 s: 11 s of 30 have
    // passed here, and 30.05 s at the next stop.
    env.engine->RunUntil(10);
    EXPECT_EQ(c.GetCurrentConditionState(), S::InterstitialEarlyNotEnoughGamesPlayed);
    env.engine->RunUntil(29.05);
    EXPECT_EQ(c.GetCurrentConditionState(), S::InterstitialReady) << "29 s + 1 s since -1 s";
}

TEST(VexAdConditionsRule, OnlyARewardEarnedStartsTheGracePeriod) {
    SdkTestEnv env;
    // Both delays are 0, so only the grace period can close this rule.
    VexAdConditions c(0, 0, 3, 5);
    env.engine->RunUntil(40);
    ASSERT_TRUE(c.AreConditionsMet());
    c.RewardedVideoDisplayed(false);
    EXPECT_TRUE(c.AreConditionsMet());
    VexLog::SetLogLevel(VexLogLevel::All, false);
    engine::LogCapture log;
    c.RewardedVideoDisplayed(true);
    EXPECT_TRUE(log.Contains("Delaying the next interstitial by 5..."));
    // 4.9 s rounds to 5 in the text but is still inside the grace period. The 0.2 s below bring it
    // to 5.1 s and open the rule.
    env.engine->RunFor(4.9);
    EXPECT_EQ(c.GetCurrentStateToString(), "RewardedWasShownRecently - 5s/5s");
    EXPECT_FALSE(c.AreConditionsMet());
    env.engine->RunFor(0.2);
    EXPECT_TRUE(c.AreConditionsMet());
}

TEST(VexAdConditionsRule, AStateOutsideTheListIsLoggedAndNamedUnknown) {
    SdkTestEnv env;
    VexAdConditions c;
    engine::LogCapture log;
    EXPECT_EQ(c.GetCurrentStateStatusString(static_cast<S>(9)), "Unknown");
    EXPECT_TRUE(log.Contains("Unknown ad condition state 9", engine::LogLevel::Error));
    EXPECT_STREQ(VexAdConditions::StateName(static_cast<S>(-1)), "Unknown");
}

TEST(VexAdsConditions, TheOverrideReplacesTheRuleAndGamesPlayedAdvanceIt) {
    SdkTestEnv env;
    EXPECT_EQ(VexAds::GetAdConditionsState(), "VexAds is not initialized!");
    VexAds::Init(AdUnits{});
    ASSERT_TRUE(VexAds::Conditions().has_value());
    EXPECT_EQ(VexAds::Conditions()->ToString(), "Ads conditions set to: 30/30/3");
    env.engine->RunUntil(31);
    // An interstitial shown, then the override: the new rule forgets that interstitial's time.
    PlayerPrefs::SetInt(VexAdConditions::kFirstInterstitialKey, 0);
    // The arguments are first delay, delay, games and grace. The stored mark skips the 60 s first
    // delay, and the time counts from -1 s: 31 + 1 = 32 s against 20.
    VexAds::SetAdConditions(60, 20, 2, 5);
    EXPECT_EQ(VexAds::GetAdConditionsState(), "InterstitialReady - 32s/20s");
    VexBehaviour::OnGamePlayed();
    VexBehaviour::OnGamePlayed();
    // The games went to the replacing rule, the one VexAds now holds.
    EXPECT_EQ(VexAds::Conditions()->GamesPlayedSinceLastInterstitial(), 2);
}

} // namespace
