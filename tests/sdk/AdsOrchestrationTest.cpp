// The ad layer started the way a run starts it (consent, then the mediation SDK, then the units),
// on the virtual clock with the house-ad network.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Json.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/ServiceLog.h"
#include "sdk/ads/VexAds.h"
#include "sdk/ads/VexBannerAd.h"
#include "sdk/ads/VexInterstitialAd.h"
#include "sdk/ads/VexMoPubAdapters.h"
#include "sdk/ads/VexRewardedAd.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexFacebookManager.h"

namespace {

using engine::AdFormat;
using engine::MediationEvent;
using engine::MediationNotice;

// One started ad layer for a test. The members are destroyed from the last up, so the
// subscription, whose handler uses this object, goes first and the engine's environment last.
// Tests that want loaded units call Ready; those about the start-up itself act before it.
struct AdsRun {
    SdkTestEnv env;
    engine::MediationSdk* sdk = nullptr;
    int adsRequested = 0;
    engine::Subscription requested;

    // A fill rate of 1 fills every load and 0 fills none. `configure` may change the settings
    // further and runs before the ad components wake, so they start with its values.
    explicit AdsRun(AdUnits units = {"banner-1", "inter-1", "rewarded-1"}, double fillRate = 1,
                    const std::function<void(VexSettings&)>& configure = {}) {
        sdk = engine::MediationSdk::Current();
        engine::HouseAdSettings house;
        // Equal bounds make each load take exactly half a second, so the tests can count on when
        // an answer comes.
        house.minLatency = house.maxLatency = 0.5;
        house.fillRate = fillRate;
        sdk->SetSettings(house);
        VexSettings::Instance().MoPubAdUnitAndroid = units;
        if (configure) configure(VexSettings::Instance());
        // Subscribed before the components wake, so the first request cannot be missed.
        requested = VexAds::AdsRequested().Add([this] { ++adsRequested; });
        engine::SceneObject& o = engine::SceneObject::Create("VexBehaviour");
        o.AddComponent<VexFacebookManager>();
        o.AddComponent<VexBehaviour>();
        // Wakes the two components now, without running a frame, so a test can act before the
        // first one.
        env.engine->GetWorld().AwakePending();
        // Set last, so nothing in the waking above can change it. The tests that search the log
        // need the debug lines.
        VexLog::SetLogLevel(VexLogLevel::Debug, false);
    }
    // Started, the units created and loaded.
    void Ready() {
        // Two seconds cover the start-up and one half-second load. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        env.engine->RunFor(2);
        ASSERT_EQ(adsRequested, 1);
    }
    // The calls of one name in the order they were logged, each as its arguments, then a space and
    // the outcome if there is one. Tests search these strings, or count them.
    std::vector<std::string> Calls(engine::ServiceTable table, const std::string& call) const {
        std::vector<std::string> out;
        for (const auto& row : env.analytics->Log()->Rows(table))
            if (row.call == call)
                out.push_back(row.args + (row.outcome.empty() ? "" : " " + row.outcome));
        return out;
    }
    // The parameters of each analytics event of this name, parsed, in the order sent.
    std::vector<engine::Json> Events(const std::string& name) const {
        std::vector<engine::Json> out;
        for (const auto& e : env.analytics->Events())
            if (e.name == name) out.push_back(engine::Json::parse(e.params));
        return out;
    }
};

TEST(VexAdsStart, ConsentStartsTheSdkAndTheRoutineCreatesTheUnitsAndShowsAnEarlyBanner) {
    AdsRun run;
    int ready = 0;
    const engine::Subscription r = VexBehaviour::OnMopubReady().Add([&] { ++ready; });
    float height = 0;
    // Asked for before the banner unit exists, so the request and its callback are kept and served
    // once the unit is created.
    VexAds::ShowBanner([&](float h) { height = h; });
    EXPECT_TRUE(VexAds::BannerPending());
    run.Ready();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(VexAds::IsInitComplete());
    ASSERT_NE(VexAds::Interstitial(), nullptr);
    ASSERT_NE(VexAds::Rewarded(), nullptr);
    ASSERT_NE(VexAds::Banner(), nullptr);
    EXPECT_TRUE(VexAds::IsInterstitialAvailable());
    EXPECT_TRUE(VexAds::IsRewardedLoaded(false));
    EXPECT_TRUE(VexAds::IsBannerShowing());
    EXPECT_FALSE(VexAds::BannerPending());
    // The height is passed on in pixels, 50 x 320 / 160 = 100, not in dp.
    EXPECT_EQ(height, 50.f * 320 / 160) << "50 dp at the default 320 dpi";
    const auto init = run.Calls(engine::ServiceTable::Mediation, "initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_NE(init[0].find(R"("ad_unit":"banner-1")"), std::string::npos) << init[0];
    EXPECT_NE(init[0].find("Facebook Audience Network"), std::string::npos) << init[0];
    EXPECT_EQ(run.Calls(engine::ServiceTable::NativeCalls,
                        std::string(VexAds::kSmaatoInitializerClass) + ".Init")
                  .size(),
              1u);
}

TEST(VexAdsStart, NoAdUnitsLeaveTheLayerUninitialisedAndNothingRequested) {
    // Capturing starts before the run is built, so that lines logged while the components wake are
    // kept too.
    engine::LogCapture log;
    AdsRun run(AdUnits{});
    run.env.engine->RunFor(3);
    // The two flags differ: the layer has been initialised, but without units the SDK is never
    // started and the start never completes.
    EXPECT_TRUE(VexAds::IsInitialized());
    EXPECT_FALSE(VexAds::IsInitComplete());
    EXPECT_EQ(run.adsRequested, 0);
    EXPECT_TRUE(log.Contains("Skipping MoPub since there seems to be no ad units set!"));
    EXPECT_TRUE(run.Calls(engine::ServiceTable::Mediation, "initialize").empty());
}

TEST(VexAdsInterstitial, TheRuleDecidesUnlessIgnoredAndTheCallbackFollowsTheClose) {
    AdsRun run;
    run.Ready();
    engine::LogCapture log;
    int completed = 0;
    // The refused call drops its callback: the count at the end is 1, which belongs to the second
    // call alone.
    VexAds::ShowInterstitial([&] { ++completed; }, false); // at 2 s: too early on a fresh install
    EXPECT_TRUE(log.Contains("Interstitial conditions are not ready yet!"));
    EXPECT_FALSE(run.sdk->Showing());
    VexAds::ShowInterstitial([&] { ++completed; }, true);
    ASSERT_TRUE(run.sdk->Showing());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the ad holds the game's time";
    run.env.engine->RunFor(1);
    run.sdk->Close(); // the close button is not there yet
    EXPECT_TRUE(run.sdk->Showing());
    // 1 + 2.5 = 3.5 s after the ad opened, when a close is accepted.
    run.env.engine->RunFor(2.5);
    run.sdk->Close();
    // The callback waits for the next frame, so a game's code never runs in the middle of the
    // SDK's close.
    EXPECT_EQ(completed, 0) << "never from inside the close";
    run.env.engine->Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(VexAds::Conditions()->FirstInterstitialDisplayed());
    // The unit loads again by itself.
    run.env.engine->RunFor(1);
    EXPECT_TRUE(VexAds::IsInterstitialAvailable());
}

TEST(VexAdsInterstitial, AllowedButNotLoadedIsAMissedOpportunityWithoutCallback) {
    AdsRun run({"banner-1", "inter-1", "rewarded-1"}, 0); // nothing fills
    run.Ready();
    ASSERT_FALSE(VexAds::IsInterstitialAvailable());
    // Past the 30 s first delay, so the rule allows the ad and only the missing fill stops it.
    run.env.engine->RunUntil(32);
    ASSERT_TRUE(VexAds::Conditions()->AreConditionsMet());
    int completed = 0;
    VexAds::ShowInterstitial([&] { ++completed; }, false);
    // The callback is not kept for later either, so a caller must not wait for it to go on.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(run.Events("missed_opportunity").size(), 1u);
}

TEST(VexAdsRewarded, TheRewardComesAfterTheCountdownAndClosingEarlyGivesNone) {
    for (const bool wait : {true, false}) {
        AdsRun run;
        run.Ready();
        std::vector<bool> answers;
        VexAds::ShowRewardedVideo([&](bool r) { answers.push_back(r); }, "skip_Bm");
        ASSERT_TRUE(run.sdk->Showing());
        // 5.2 s outlast the countdown and 2 s do not. The close is accepted in both cases, unlike
        // an interstitial's at 1 s.
        run.env.engine->RunFor(wait ? 5.2 : 2);
        run.sdk->Close();
        run.env.engine->RunFor(0.1);
        // Comparing whole vectors checks the answer and also that it came exactly once. In the
        // early case the clock stands at 2 + 2 + 0.1 = 4.1 s, which is 5.1 s after the reward
        // assumed at -1 s. The starting grace has just ended, so the state below depends on this
        // ad alone.
        EXPECT_EQ(answers, std::vector<bool>{wait});
        // An earned reward holds interstitials back for the grace period.
        EXPECT_EQ(VexAds::Conditions()->GetCurrentConditionState() ==
                      VexAdConditions::AdConditionState::RewardedWasShownRecently,
                  wait);
        const auto impressions = run.Events("rewarded");
        ASSERT_EQ(impressions.size(), 0u) << "no attribution token set: no analytics impression";
    }
}

TEST(VexAdsRewarded, NotLoadedAnswersFalseAtOnceAndOneRequestGoesOutWhileFetching) {
    AdsRun run({"banner-1", "inter-1", "rewarded-1"}, 0);
    run.Ready();
    std::vector<bool> answers;
    VexAds::ShowRewardedVideo([&](bool r) { answers.push_back(r); }, "skip_Bm");
    // The answer is there before any frame runs, unlike the answer of a video that was shown.
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_EQ(run.Events("missed_opportunity").size(), 1u);
    EXPECT_EQ(run.Events("missed_opportunity")[0]["type"], "rewarded");
    // Two requests in a row while one is in flight send one.
    auto* rewarded = VexAds::Rewarded();
    const size_t before =
        run.Calls(engine::ServiceTable::Mediation, "request_rewarded_video").size();
    rewarded->Request();
    rewarded->Request();
    const size_t after =
        run.Calls(engine::ServiceTable::Mediation, "request_rewarded_video").size();
    // The unit may already be fetching again after its failed load, and then neither call sends
    // anything, so 0 is as good as 1.
    EXPECT_LE(after - before, 1u);
}

TEST(VexAdsAdapters, NoticesOfAnotherUnitChangeNothing) {
    AdsRun run({"banner-1", "inter-1", "rewarded-1"}, 0);
    run.Ready();
    ASSERT_FALSE(VexAds::Interstitial()->IsLoaded());
    // Each notice carries the id of its unit, and these ids match none of the run's units.
    run.sdk->Send({MediationEvent::InterstitialLoaded, "inter-other"});
    run.sdk->Send({MediationEvent::RewardedReceivedReward, "rewarded-other"});
    run.env.engine->Step();
    EXPECT_FALSE(VexAds::Interstitial()->IsLoaded());
    // A unit whose flag says loaded but whose ad the SDK no longer holds is not loaded.
    run.sdk->Send({MediationEvent::InterstitialLoaded, "inter-1"});
    run.env.engine->Step();
    EXPECT_FALSE(VexAds::Interstitial()->IsLoaded());
}

TEST(VexAdsBanner, ShowHideLoggingAndAFailedBannerRetriesAtTheRefreshInterval) {
    AdsRun run;
    run.Ready();
    engine::LogCapture log;
    VexAds::HideBanner();
    EXPECT_TRUE(log.Contains("Banner is not showing!"));
    EXPECT_TRUE(run.Calls(engine::ServiceTable::Mediation, "show_banner").empty())
        << "a banner never shown is not hidden at the SDK";
    int showing = 0;
    const uint64_t id = VexBannerAd::OnBannerShowing().Add([&] { ++showing; });
    // Set before the banner is asked for, as it applies to the next load.
    run.sdk->FailNextLoad(AdFormat::Banner);
    VexAds::ShowBanner(nullptr);
    // The second call finds the banner wanted already, although nothing is on screen yet, and only
    // logs.
    VexAds::ShowBanner(nullptr);
    EXPECT_TRUE(log.Contains("Banner is already showing!"));
    // Longer than the half-second load, so the failure has arrived.
    run.env.engine->RunFor(1);
    EXPECT_EQ(showing, 0);
    EXPECT_EQ(run.sdk->VisibleBanner(), nullptr);
    // The extra second leaves time for the new load after the interval.
    run.env.engine->RunFor(run.sdk->Settings().bannerRefreshSeconds + 1);
    EXPECT_EQ(showing, 1) << "the failed banner came back";
    EXPECT_NE(run.sdk->VisibleBanner(), nullptr);
    VexAds::HideBanner();
    EXPECT_TRUE(log.Contains("Hiding banner..."));
    EXPECT_EQ(run.sdk->VisibleBanner(), nullptr);
    // Hidden, it still exists at the SDK; destroying the unit destroys it there.
    VexAds::DestroyBanner();
    EXPECT_EQ(run.Calls(engine::ServiceTable::Mediation, "destroy_banner").size(), 1u);
    EXPECT_EQ(run.sdk->FindBanner("banner-1"), nullptr);
    // The event is static and the handler counts into a local, so it must not outlive the test.
    VexBannerAd::OnBannerShowing().Remove(id);
}

TEST(VexAdsImpressions, EachFormatIsClassifiedAndTrackedWithItsToken) {
    AdsRun run({"banner-1", "inter-1", "rewarded-1"}, 1, [](VexSettings& settings) {
        settings.AdjustAppToken = "app-token";
        settings.AdjustBannerImpressionEvent = "ev-banner";
        settings.AdjustInterstitialImpressionEvent = "ev-inter";
        settings.AdjustRewardedImpressionEvent = "ev-rewarded";
    });
    run.Ready();
    // Sends one impression notice for a unit and runs the frame that delivers it. The JSON form is
    // filled unless a call passes its own.
    const auto send = [&](const std::string& unit, const std::string& format,
                          const std::string& json = R"({"id":"x"})") {
        MediationNotice n{MediationEvent::ImpressionTracked, unit};
        n.impression.adUnitFormat = format;
        n.impression.networkName = "house";
        n.impression.publisherRevenue = 0.02;
        n.impression.jsonRepresentation = json;
        run.sdk->Send(n);
        run.env.engine->Step();
    };
    // The start-up may have tracked events already, so the checks below count from here.
    const size_t before = run.Calls(engine::ServiceTable::Attribution, "track_event").size();
    send("rewarded-1", "Rewarded Video");
    send("inter-1", "Fullscreen");
    // No format is given, so the unit's id alone decides that it is a banner.
    send("banner-1", "");              // by its unit
    send("elsewhere", "Native");       // unknown
    send("inter-1", "Fullscreen", ""); // no JSON form: logged, nothing else
    const auto events = run.Calls(engine::ServiceTable::Attribution, "track_event");
    // Of five notices, the three with a known format or unit are tracked, in the order sent. The
    // unknown one becomes an analytics event instead.
    ASSERT_EQ(events.size() - before, 3u);
    EXPECT_NE(events[before].find("ev-rewarded"), std::string::npos) << events[before];
    // A placement that the notice does not give is sent as the text NULL, not left out.
    EXPECT_NE(events[before].find(R"("placement_id":"NULL")"), std::string::npos) << events[before];
    EXPECT_NE(events[before].find("1.4.1"), std::string::npos);
    EXPECT_NE(events[before + 1].find("ev-inter"), std::string::npos);
    EXPECT_NE(events[before + 2].find("ev-banner"), std::string::npos);
    EXPECT_EQ(run.Events("unknown_impression").size(), 1u);
    ASSERT_EQ(run.Events("rewarded").size(), 1u);
    EXPECT_EQ(run.Events("rewarded")[0]["network"], "house");
    // Revenue is tracked for the unknown impression as well, 3 + 1 = 4. Only the one without a
    // JSON form is left out.
    EXPECT_EQ(run.Calls(engine::ServiceTable::Attribution, "track_ad_revenue").size(), 4u);
}

TEST(VexAdLoadUtilityTest, SumsTheWaterfall) {
    // An empty waterfall sums to exactly 0; the second one gives 0.25 + 1.5 = 1.75.
    EXPECT_EQ(VexAdLoadUtility::Calculate({}), 0.0);
    EXPECT_DOUBLE_EQ(VexAdLoadUtility::Calculate({{"a", 0.25}, {"b", 1.5}}), 1.75);
}

} // namespace
