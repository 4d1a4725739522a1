/*
 * Checks the exact name and JSON text of the events that the analytics calls send, and the extra
 * milestone events that come from counting ad impressions. Each test starts from ReadyAnalytics,
 * which brings the service up, and compares Sent() with expected strings, so a change in key order
 * or number format fails as well as a wrong value. The impression counters live in PlayerPrefs,
 * which the milestone tests read or preset directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// Initialises analytics and steps one frame in the constructor, since events sent before readiness
// are dropped. Failing to become ready is reported there, ahead of the confusing mismatches it
// would cause later.
struct ReadyAnalytics {
    SdkTestEnv env;
    ReadyAnalytics() {
        VexAnalytics::Init(true);
        env.engine->Step();
        EXPECT_TRUE(VexAnalytics::IsFirebaseReady());
    }
    // "name params" of every event after the start-up ones, in order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        // The start-up event is filtered out so that index 0 is the first event a test sent
        // itself.
        for (const auto& e : env.analytics->Events())
            if (e.name != "internet_connection") out.push_back(e.name + " " + e.params);
        return out;
    }
};

TEST(VexAnalyticsEvents, EachOperationSendsItsNameAndParametersInOrder) {
    ReadyAnalytics a;
    // Flags are sent as 1 or 0, not as true or false, and the extra "2" is sent as the number 2.0.
    VexAnalytics::LogSeasonEvent(3, 8, true, 41.5, {{"stars", "2"}});
    VexAnalytics::LogAdRequest(AdUnitType::Interstitial);
    VexAnalytics::LogAdStatistics(AdUnitType::Banner, 0.75);
    VexAnalytics::LogAdNetworkEvent(AdUnitType::Rewarded, false, "house", 2.0);
    // The id can be a number or a string, and keeps its kind in the JSON: 12 here, "gold" in the
    // next call.
    VexAnalytics::LogMarketEvent("skin", 12, 300);
    VexAnalytics::LogMarketEvent("skin", "gold", 50);
    VexAnalytics::LogMarketClick();
    VexAnalytics::LogIAP("coins", "EUR", 1.99, true);
    const std::vector<std::string> expected = {
        R"(season_event {"progress":3,"level":8,"success":1,"duration":41.5,"stars":2.0})",
        R"(ad_request {"type":"interstitial"})",
        R"(ad_load {"type":"banner","load_time":0.75})",
        R"(ad_network {"type":"rewarded","success":0,"adapter":"house","duration":2.0})",
        R"(market {"type":"skin","id":12,"cost":300})",
        R"(market {"type":"skin","id":"gold","cost":50})",
        R"(market_click {})",
        R"(iap {"product":"coins","currency":"EUR","price":1.99,"valid":1})",
    };
    EXPECT_EQ(a.Sent(), expected);
}

TEST(VexAnalyticsEvents, DebugLinesNameWhatWasSent) {
    ReadyAnalytics a;
    // Set after start-up and before the capture, so neither the start-up lines nor the notice of
    // the level change end up in the log that is searched.
    VexLog::SetLogLevel(VexLogLevel::Debug, false);
    engine::LogCapture log;
    VexAnalytics::LogAdNetworkEvent(AdUnitType::Banner, true, "house", 0.5);
    VexAnalytics::LogMarketEvent("skin", 12, 300);
    EXPECT_TRUE(log.Contains("VexNext/VexAnalytics: Logging ad network event type: banner adapter: "
                             "house duration: 0.5"));
    EXPECT_TRUE(log.Contains("VexNext/VexAnalytics: Logging market event type: skin id: 12"));
}

TEST(VexAnalyticsMilestones, InterstitialsCountOnTheDeviceAndMarkTheTenthTwentiethThirtieth) {
    ReadyAnalytics a;
    // The key does not exist until the first impression is counted.
    EXPECT_FALSE(PlayerPrefs::HasKey(VexAnalytics::kInterstitialImpressionCountKey));
    std::vector<int> milestonesAt;
    // Running to 31 goes one past the last milestone and shows that the number after it sends
    // nothing extra.
    for (int i = 1; i <= 31; ++i) {
        const size_t before = a.Sent().size();
        VexAnalytics::LogImpression(AdUnitType::Interstitial, "house", "p1", 0.01, "");
        const std::vector<std::string> sent = a.Sent();
        // The impression event itself always comes last.
        EXPECT_EQ(sent.back(),
                  R"(interstitial {"network":"house","revenue":0.01,"placement_id":"p1"})");
        // An ordinary impression adds one event and a milestone adds two, the milestone first. At
        // i = 10, before is 9, so sent[9] is "interstitial_impression_10 {}" and sent[10] is the
        // impression.
        if (sent.size() == before + 2) {
            EXPECT_EQ(sent[before], "interstitial_impression_" + std::to_string(i) + " {}");
            milestonesAt.push_back(i);
        }
    }
    EXPECT_EQ(milestonesAt, (std::vector<int>{10, 20, 30}));
    // The stored count goes on past the last milestone.
    EXPECT_EQ(PlayerPrefs::GetInt(VexAnalytics::kInterstitialImpressionCountKey), 31);
}

TEST(VexAnalyticsMilestones, RewardedMarkTheThirdFifthAndTenthAndCarryTheirPlace) {
    ReadyAnalytics a;
    std::vector<int> milestonesAt;
    for (int i = 1; i <= 11; ++i) {
        const size_t before = a.Sent().size();
        // Only the first impression names a place; an empty place leaves the key out. No milestone
        // falls on the first impression, so sent[0] below is that very event.
        VexAnalytics::LogImpression(AdUnitType::Rewarded, "house", "p2", 0.5,
                                    i == 1 ? "skip_level" : "");
        if (a.Sent().size() == before + 2) milestonesAt.push_back(i);
    }
    EXPECT_EQ(milestonesAt, (std::vector<int>{3, 5, 10}));
    const std::vector<std::string> sent = a.Sent();
    EXPECT_EQ(
        sent[0],
        R"(rewarded {"network":"house","revenue":0.5,"placement_id":"p2","rewarded_place":"skip_level"})");
    // Banners are not counted.
    VexAnalytics::LogImpression(AdUnitType::Banner, "house", "p3", 0, "place");
    // A banner drops the place even when one is passed, and a revenue of 0 is written as 0.0.
    EXPECT_EQ(a.Sent().back(), R"(banner {"network":"house","revenue":0.0,"placement_id":"p3"})");
}

TEST(VexAnalyticsMilestones, ACounterAtItsLargestValueStaysThere) {
    ReadyAnalytics a;
    // One more than this would overflow a signed 32-bit int, so the count has to stop here instead
    // of wrapping to a negative number.
    PlayerPrefs::SetInt(VexAnalytics::kRewardedImpressionCountKey, INT32_MAX);
    VexAnalytics::LogImpression(AdUnitType::Rewarded, "house", "p", 0, "");
    EXPECT_EQ(PlayerPrefs::GetInt(VexAnalytics::kRewardedImpressionCountKey), INT32_MAX);
}

} // namespace
