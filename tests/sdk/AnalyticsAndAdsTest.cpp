/*
 * Drives the SDK's static analytics, ads, event, log and settings classes and checks what reaches
 * the engine's services and log. Most tests build an SdkTestEnv, call the SDK, step the engine
 * when a result arrives at the end of a frame, then read back recorded events or captured log
 * lines. Analytics has to be initialised and stepped once before it records anything, so tests
 * that expect events do both first. Log tests set the level before they start a capture, because a
 * level change writes a line of its own.
 */
#include <gtest/gtest.h>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Json.h"

namespace {

// The event's params must hold valid JSON, since the parse result is dereferenced directly.
engine::Json Params(const engine::AnalyticsEvent& e) {
    return *engine::ParseJson(e.params);
}

// Copies the matching events in the order they were recorded, so the result can be indexed and is
// not affected by events sent later.
std::vector<engine::AnalyticsEvent> Named(engine::AnalyticsService& s, const std::string& name) {
    std::vector<engine::AnalyticsEvent> out;
    for (auto& e : s.Events())
        if (e.name == name) out.push_back(e);
    return out;
}

TEST(VexAnalytics, EventsBeforeReadinessAreDroppedWithAWarning) {
    SdkTestEnv env;
    // Warning is the lowest setting that lets the expected line through.
    VexLog::SetLogLevel(VexLogLevel::Warning, false);
    engine::LogCapture log;
    VexAnalytics::LogLevelEvent(0, "Bm_0", VexLevelEventStatus::Start, 0.0);
    EXPECT_TRUE(log.Contains(
        "VexNext/VexAnalytics: Trying to send Firebase events while Firebase is not ready!",
        engine::LogLevel::Warning));
    EXPECT_TRUE(env.analytics->Events().empty());
}

TEST(VexAnalytics, ReadinessArrivesAtTheEndOfTheFrameAndStartsRemoteConfiguration) {
    SdkTestEnv env;
    int ready = 0;
    // Counting calls instead of setting a flag makes a second raise show up as 2.
    const engine::Subscription listening = VexAnalytics::OnFirebaseReady().Add([&] { ++ready; });
    VexAnalytics::Init(true);
    // Init alone does not make the service ready; that happens within the next step.
    EXPECT_FALSE(VexAnalytics::IsFirebaseReady());
    env.engine->Step();
    EXPECT_TRUE(VexAnalytics::IsFirebaseReady());
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(env.remote->IsReady()); // remote configuration was started
    EXPECT_EQ(VexRemoteConfigManager::Defaults().size(), 8u);
    // Start-up sends this event by itself, which is why other tests pick events by name before
    // counting them.
    EXPECT_EQ(Named(*env.analytics, "internet_connection").size(), 1u);
}

TEST(VexAnalytics, AnUnavailableServiceNeverSends) {
    // Built by hand, because the analytics status is an option that has to be set before the
    // engine is made.
    engine::StandardEngineOptions eo;
    eo.render.drawEveryFrame = false;
    eo.analyticsStatus = engine::AnalyticsStatus::Unavailable;
    engine::StandardEngine built = engine::MakeStandardEngine(eo);
    engine::LogCapture log;
    VexAnalytics::Init(true);
    built.engine->Step();
    EXPECT_FALSE(VexAnalytics::IsFirebaseReady());
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: Unavailable",
                             engine::LogLevel::Error));
    // After the failed start a send leaves no trace, and the start-up event is absent too, as the
    // whole list is empty.
    VexAnalytics::LogGenericEvent("x");
    EXPECT_TRUE(built.analytics->Events().empty());
}

TEST(VexAnalytics, LevelEventsCarryTheirParametersInOrder) {
    SdkTestEnv env;
    VexAnalytics::Init(true);
    env.engine->Step();
    // With no duration given, the "duration" key is left out rather than written as zero.
    VexAnalytics::LogLevelEvent(4, "Mm_2", VexLevelEventStatus::Start, std::nullopt);
    // Extra values arrive as strings, but one that reads as a number is sent as a number: "3"
    // becomes 3.0, while "hard" stays a string. They follow the fixed keys in the order given.
    VexAnalytics::LogLevelEvent(4, "Mm_2", VexLevelEventStatus::Success, 12.5,
                                {{"tries", "3"}, {"mode", "hard"}});
    VexAnalytics::LogLevelEvent(5, 7, VexLevelEventStatus::Fail, 1.0);
    auto events = Named(*env.analytics, "level_event");
    ASSERT_EQ(events.size(), 3u);
    // Comparing the raw text pins the order of the keys as well as their values. The status
    // numbers are Start 2, Success 1 and Fail 0.
    EXPECT_EQ(events[0].params, R"({"progress":4,"level":"Mm_2","status":2})");
    EXPECT_EQ(
        events[1].params,
        R"({"progress":4,"level":"Mm_2","status":1,"duration":12.5,"tries":3.0,"mode":"hard"})");
    // The level may also be a number, and is then sent as a JSON number, not as the string "7".
    EXPECT_EQ(Params(events[2])["level"], 7);
    EXPECT_EQ(Params(events[2])["status"], 0);
}

TEST(VexAnalytics, WithoutConsentNothingIsCollected) {
    SdkTestEnv env;
    VexAnalytics::Init(false);
    env.engine->Step();
    VexAnalytics::LogGenericEvent("x");
    // An empty list means that even the start-up event was held back, not just the generic one.
    EXPECT_TRUE(env.analytics->Events().empty());
}

TEST(VexAds, WithoutARewardedUnitNothingIsCalled) {
    SdkTestEnv env;
    // Analytics is made ready first, so the missing "missed_opportunity" event below can't be
    // explained by analytics dropping it.
    VexAnalytics::Init(true);
    env.engine->Step();
    VexLog::SetLogLevel(VexLogLevel::Warning, false);
    engine::LogCapture log;
    // A list tells "never answered" apart from "answered false", which a single bool could not.
    std::vector<bool> answers;
    VexAds::ShowRewardedVideo([&](bool watched) { answers.push_back(watched); }, "skip_Bm");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(log.Contains("No rewarded video ad registered!", engine::LogLevel::Warning));
    EXPECT_TRUE(Named(*env.analytics, "missed_opportunity").empty());
}

TEST(VexAds, InterstitialsAreRefusedWithoutAUnitAndNeverCallBack) {
    SdkTestEnv env;
    VexLog::SetLogLevel(VexLogLevel::All, false);
    engine::LogCapture log;
    bool called = false;
    // Both values of the flag are tried with the same callback, so one check covers the two
    // refusals.
    VexAds::ShowInterstitial([&] { called = true; }, false);
    VexAds::ShowInterstitial([&] { called = true; }, true);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("VexNext/VexAds: No registered Insterstitial Unit!"));
}

TEST(VexAds, ABannerAskedForEarlyIsRememberedUntilHidden) {
    SdkTestEnv env;
    EXPECT_FALSE(VexAds::BannerPending());
    // Pending and showing are separate states: the early request sets only the first, and hiding
    // cancels it so that no banner is owed any more.
    VexAds::ShowBanner(nullptr);
    EXPECT_TRUE(VexAds::BannerPending());
    EXPECT_FALSE(VexAds::IsBannerShowing());
    VexAds::HideBanner();
    EXPECT_FALSE(VexAds::BannerPending());
}

TEST(VexEventTest, HandlersAddedWhileRaisedWaitAndOnesDroppedMeanwhileAreNotCalled) {
    VexEvent<int> ev;
    std::vector<int> seen;
    // Declared ahead of the handlers because the first one captures second and added by reference
    // and changes them while the event is being raised.
    engine::Subscription first, second, third, added;
    first = ev.Add([&](int v) {
        seen.push_back(v);
        second.Reset();
        added = ev.Add([&](int w) { seen.push_back(100 + w); });
    });
    second = ev.Add([&](int v) { seen.push_back(10 + v); });
    third = ev.Add([&](int v) { seen.push_back(20 + v); });
    // The first handler pushes 1, drops the second and adds a new one. The second is skipped
    // although it was attached when the raise began, the third pushes 21, and the new one has to
    // wait for the next raise.
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 21}));
    // Without this, the second raise would push 2 and replace added again. Now the third handler
    // gives 22 and the added one 102, in the order they were attached.
    first.Reset();
    ev.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 21, 22, 102}));
}

TEST(VexEventTest, AHandlerBoundToAnObjectEndsWithIt) {
    SdkTestEnv env;
    VexEvent<> ev;
    int calls = 0;
    auto& owner = engine::SceneObject::Create("listener");
    ev.Add(owner, [&] { ++calls; });
    ev.Invoke();
    owner.Destroy();
    env.engine->Step();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    // The entry itself is gone from the event, so handlers of dead owners do not pile up.
    EXPECT_EQ(ev.Count(), 0u);
}

// One row of the table: a log level, and whether a line of each of the four kinds should get
// through at that level.
struct LogCase {
    VexLogLevel level;
    bool d, info, warn, error;
};

class VexLogGate : public ::testing::TestWithParam<LogCase> {};

TEST_P(VexLogGate, LinesPassByLevel) {
    const LogCase c = GetParam();
    VexLog::SetLogLevel(c.level, false);
    engine::LogCapture log;
    VexLog::D("T", "d");
    VexLog::Info("T", "i");
    VexLog::Warn("T", "w");
    VexLog::Error("T", "e");
    EXPECT_EQ(log.Contains("VexNext/T: d"), c.d);
    EXPECT_EQ(log.Contains("VexNext/T: i"), c.info);
    EXPECT_EQ(log.Contains("VexNext/T: w", engine::LogLevel::Warning), c.warn);
    EXPECT_EQ(log.Contains("VexNext/T: e", engine::LogLevel::Error), c.error);
    // The level is static and this test has no environment of its own, so it is set to Error again
    // for whatever runs next in the process.
    VexLog::SetLogLevel(VexLogLevel::Error, false);
}

// Each row lets through one kind more than the row before. All is not the widest level: it still
// holds back D lines, which pass only at Debug.
INSTANTIATE_TEST_SUITE_P(Sdk, VexLogGate,
                         ::testing::Values(LogCase{VexLogLevel::Error, false, false, false, true},
                                           LogCase{VexLogLevel::Warning, false, false, true, true},
                                           LogCase{VexLogLevel::All, false, true, true, true},
                                           LogCase{VexLogLevel::Debug, true, true, true, true}));

TEST(VexLogTest, SettingTheLevelIsAlwaysWritten) {
    engine::LogCapture log;
    VexLog::SetLogLevel(VexLogLevel::Debug, true);
    // Error holds back information lines, as the table above shows, yet the notice of the change
    // is still written. The "[FORCE]" prefix belongs to calls whose second argument is true.
    VexLog::SetLogLevel(VexLogLevel::Error, false);
    EXPECT_TRUE(log.Contains("[FORCE] Setting VexLogLevel to Debug"));
    EXPECT_TRUE(log.Contains("Setting VexLogLevel to Error"));
}

TEST(VexSettingsTest, TheShippedAssetSwitchesRemoteConfigurationOnAndCarriesTheHouseAdUnits) {
    SdkTestEnv env;
    // Asserted before Instance() is used, so a missing asset ends the test here.
    ASSERT_NE(VexSettings::NullableInstance(), nullptr);
    const VexSettings& s = VexSettings::Instance();
    EXPECT_TRUE(s.AutoRemoteConfigFetch);
    EXPECT_EQ(s.MoPubAdUnitAndroid.BannerAdUnitId, "house-banner");
    EXPECT_EQ(s.MoPubAdUnitAndroid.InterstitialAdUnitId, "house-interstitial");
    EXPECT_EQ(s.MoPubAdUnitAndroid.RewardedVideoAdUnitId, "house-rewarded");
    EXPECT_EQ(s.VexGameId, "minigames");
}

TEST(VexSettingsTest, MissingMembersKeepTheirZeroValue) {
    VexSettings s;
    ASSERT_TRUE(VexSettings::Parse(R"({"VexGameId":"g","LogLevel":3,
        "MoPubAdUnitAndroid":{"BannerAdUnitId":"b"},"BannerBackgroundColor":{"r":0.5}})",
                                   s));
    EXPECT_EQ(s.VexGameId, "g");
    EXPECT_EQ(s.LogLevel, VexLogLevel::Debug);
    EXPECT_FALSE(s.AutoRemoteConfigFetch);
    EXPECT_EQ(s.MoPubAdUnitAndroid.BannerAdUnitId, "b");
    // One unit id out of the group is enough to make it count as not empty.
    EXPECT_FALSE(s.MoPubAdUnitAndroid.IsEmpty());
    // Only "r" is given, so green, blue and also alpha stay at 0; alpha does not default to
    // opaque.
    EXPECT_EQ(s.BannerBackgroundColor.ToColor(), engine::Color(0.5f, 0, 0, 0));
    std::string error;
    // An array is valid JSON but not a settings object, so it is refused with a message. The error
    // argument is optional, as the first call shows.
    EXPECT_FALSE(VexSettings::Parse("[1]", s, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
