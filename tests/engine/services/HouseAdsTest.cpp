// The ad-mediation stand-in on its own: loads under its settings, notices at the end of the
// frame, and the full-screen ads as a player meets them (through real taps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/HouseAdView.h"
#include "engine/services/MediationSdk.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// An engine with the ad SDK and a list of the notices heard from it. The subscription's handler
// keeps this, so the object has to stay where it was built. As the last member, sub is destroyed
// first, before the list its handler writes to and before the engine.
struct HouseAds {
    StandardEngine built;
    MediationSdk* sdk = nullptr;
    std::vector<MediationNotice> notices;
    Subscription sub;

    explicit HouseAds(HouseAdSettings settings = {}, uint64_t seed = 1) {
        StandardEngineOptions o;
        o.engine.seed = seed;
        o.houseAds = settings;
        o.render.drawEveryFrame = false;
        built = MakeStandardEngine(o);
        sdk = built.mediation;
        // Subscribed before Initialize, so that the notice about the initialisation is caught as
        // well.
        sub = sdk->Subscribe([this](const MediationNotice& n) { notices.push_back(n); });
        sdk->Initialize({"inter", 70, true, {}});
    }
    // Counts over all notices since the start or the last clear; each comparison adds 1 or 0.
    int Count(MediationEvent e) const {
        int n = 0;
        for (const auto& x : notices)
            n += x.event == e;
        return n;
    }
    // Taps the middle of an element on the screen: corners 0 and 2 lie opposite each other, so
    // (100, 40) and (300, 120) give (200, 80). The element needs a RectTransform and a canvas. The
    // position is worked out before the tap, because the three frames that follow may take the
    // element down.
    void TapOn(const SceneObject& element) {
        const ui::Canvas* canvas = ui::Canvas::Find(element);
        const auto corners = element.GetComponent<ui::RectTransform>()->GetWorldCorners();
        const Vec2 centre =
            (canvas->WorldToScreen(corners[0]) + canvas->WorldToScreen(corners[2])) * 0.5f;
        built.input->Tap(0, centre);
        built.engine->RunFrames(3);
    }
};

TEST(HouseAdNetwork, NoticesWaitForTheEndOfTheFrameAndLoadsEndWithinTheirLatency) {
    HouseAdSettings s;
    s.minLatency = 0.5;
    s.maxLatency = 1.0;
    s.fillRate = 1;
    HouseAds ads(s);
    EXPECT_TRUE(ads.notices.empty()) << "never inside the call";
    ads.built.engine->Step();
    EXPECT_EQ(ads.Count(MediationEvent::SdkInitialized), 1);
    ads.sdk->RequestInterstitial("inter");
    // 0.45 seconds is short of the 0.5 minimum, and 0.6 more makes 1.05, past the 1.0 maximum.
    // Both checks therefore hold for whatever latency is drawn, and the fill rate of 1 rules out
    // an unfilled request.
    ads.built.engine->RunFor(0.45);
    EXPECT_EQ(ads.Count(MediationEvent::InterstitialLoaded), 0);
    ads.built.engine->RunFor(0.6);
    EXPECT_EQ(ads.Count(MediationEvent::InterstitialLoaded), 1);
    EXPECT_TRUE(ads.sdk->IsInterstitialReady("inter"));
    EXPECT_FALSE(ads.sdk->IsInterstitialReady("other"));
}

TEST(HouseAdNetwork, FillFollowsItsRateFromItsOwnSeededDraws) {
    // Plays 40 requests one after another and returns a 1 or 0 for each, along with a draw from
    // the engine's own generator.
    const auto fills = [](uint64_t seed) {
        HouseAdSettings s;
        s.fillRate = 0.5;
        // With both limits equal the latency is fixed at 0.1 seconds, so each request is settled
        // within the 0.2 seconds it is given.
        s.minLatency = s.maxLatency = 0.1;
        HouseAds ads(s, seed);
        ads.built.engine->Step();
        // Taken after the set-up and one step, so a draw the ads had made from the engine's
        // generator by then would shift this value.
        const uint64_t gameDraw = ads.built.engine->Rng().NextU64();
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            // Without the clear, an earlier fill would still be counted and each later request
            // would read as 1.
            ads.notices.clear();
            ads.sdk->RequestRewardedVideo("r");
            ads.built.engine->RunFor(0.2);
            pattern += ads.Count(MediationEvent::RewardedLoaded) ? '1' : '0';
        }
        return std::make_pair(pattern, gameDraw);
    };
    const auto a = fills(7), b = fills(7), c = fills(8);
    EXPECT_EQ(a, b) << "a seeded run repeats its fills";
    EXPECT_NE(a.first, c.first);
    const long filled = std::count(a.first.begin(), a.first.end(), '1');
    // Half of 40 requests is 20, and the bounds accept 11 to 29. The seeds are fixed, so the count
    // does not vary from run to run.
    EXPECT_GT(filled, 10);
    EXPECT_LT(filled, 30);
    // The games' generator is untouched: its first draw is the seed's first draw.
    EXPECT_EQ(a.second, RandomGenerator(7).NextU64());
}

TEST(HouseAdNetwork, ForcedFailuresAndNoticesForAnotherUnit) {
    HouseAdSettings s;
    s.fillRate = 1;
    HouseAds ads(s);
    ads.built.engine->Step();
    // The forced failure wins over the fill rate of 1, and its text reaches the notice unchanged.
    ads.sdk->FailNextLoad(AdFormat::Interstitial, "NETWORK_TIMEOUT");
    ads.sdk->RequestInterstitial("inter");
    ads.built.engine->RunFor(2);
    ASSERT_EQ(ads.Count(MediationEvent::InterstitialFailed), 1);
    EXPECT_EQ(ads.notices.back().error, "NETWORK_TIMEOUT");
    ads.sdk->RequestRewardedVideo("r");
    ads.built.engine->RunFor(2);
    // The rewarded video has had two seconds to load by now, so the failed show comes from this
    // call and not from an absent ad.
    ads.sdk->FailNextShow(AdFormat::Rewarded);
    ads.sdk->ShowRewardedVideo("r");
    ads.built.engine->Step();
    EXPECT_EQ(ads.Count(MediationEvent::RewardedFailedToPlay), 1);
    EXPECT_FALSE(ads.sdk->Showing());
    // The unit was never requested here, yet its notice is delivered. Subscribers have to compare
    // the ad unit themselves.
    ads.sdk->Send({MediationEvent::InterstitialLoaded, "elsewhere"});
    ads.built.engine->Step();
    EXPECT_EQ(ads.notices.back().adUnit, "elsewhere");
}

TEST(HouseAdScreens, TheInterstitialClosesOnlyAfterItsDelayAndHoldsTheGamesTime) {
    HouseAdSettings s;
    s.fillRate = 1;
    HouseAds ads(s);
    ads.built.engine->Step();
    ads.sdk->RequestInterstitial("inter");
    ads.built.engine->RunFor(2);
    ads.sdk->ShowInterstitial("inter");
    ads.built.engine->RunFrames(2);
    HouseAdView* view = HouseAdView::Find();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->FullScreen(), nullptr);
    // The game's time stands still from here, yet the three seconds run below bring up the close
    // button, so the ad's delay does not depend on the time scale.
    EXPECT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(view->CloseButton(), nullptr) << "no close button in the first seconds";
    ads.TapOn(*view->FullScreen()); // a press anywhere else does nothing
    EXPECT_TRUE(ads.sdk->Showing());
    ads.built.engine->RunFor(3);
    ASSERT_NE(view->CloseButton(), nullptr);
    ads.TapOn(*view->CloseButton());
    EXPECT_FALSE(ads.sdk->Showing());
    EXPECT_EQ(ads.Count(MediationEvent::InterstitialDismissed), 1);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    // The dismissal and the time scale are checked first; the view then gets two more frames to
    // take its screen down.
    ads.built.engine->RunFrames(2);
    EXPECT_EQ(view->FullScreen(), nullptr);
}

TEST(HouseAdScreens, TheRewardComesAfterTheCountdownAndAFailedRewardGivesNone) {
    for (const bool fail : {false, true}) {
        HouseAdSettings s;
        s.fillRate = 1;
        HouseAds ads(s);
        ads.built.engine->Step();
        ads.sdk->RequestRewardedVideo("r");
        ads.built.engine->RunFor(2);
        if (fail) ads.sdk->FailNextReward();
        ads.sdk->ShowRewardedVideo("r");
        // No reward at 4.8 seconds and one at 5.2 (4.8 + 0.4) put the end of the countdown between
        // the two.
        ads.built.engine->RunFor(4.8);
        EXPECT_EQ(ads.Count(MediationEvent::RewardedReceivedReward), 0);
        ads.built.engine->RunFor(0.4);
        EXPECT_EQ(ads.Count(MediationEvent::RewardedReceivedReward), fail ? 0 : 1);
        HouseAdView* view = HouseAdView::Find();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->CloseButton(), nullptr);
        ads.TapOn(*view->CloseButton());
        // The closed notice comes in both rounds, with or without a reward, so closing alone must
        // not be taken as earning one.
        EXPECT_EQ(ads.Count(MediationEvent::RewardedClosed), 1);
        // Impressions carry their format, revenue and JSON form.
        bool impression = false;
        // The notices are searched because the place of the impression in the list is not fixed.
        // The flag fails the test if none was found, when the checks inside the loop would never
        // have run.
        for (const auto& n : ads.notices)
            if (n.event == MediationEvent::ImpressionTracked) {
                impression = true;
                EXPECT_EQ(n.impression.adUnitFormat, "Rewarded Video");
                // A missing revenue counts as 0 and so fails the check.
                EXPECT_GT(n.impression.publisherRevenue.value_or(0), 0);
                EXPECT_NE(n.impression.jsonRepresentation.find("\"adunit_id\":\"r\""),
                          std::string::npos);
            }
        EXPECT_TRUE(impression);
    }
}

} // namespace
} // namespace engine
