// Ad units on the virtual clock: back-off, completions, and the banner's notices.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Time.h"
#include "sdk/ads/VexBannerAd.h"
#include "sdk/ads/VexInterstitialAd.h"
#include "sdk/ads/VexRewardedAd.h"

namespace {

// Wraps an ad unit to count its requests and note when the last one went out, then passes each on
// to the unit. It keeps the unit's constructors, so it is built with the same arguments. The time
// is real time, which a stopped time scale does not hold; -1 means no request yet.
template <class Unit> struct Counting : Unit {
    using Unit::Unit;
    int requests = 0;
    double lastRequestAt = -1;
    void Request() override {
        ++requests;
        lastRequestAt = engine::Time::RealTimeDouble();
        Unit::Request();
    }
};

TEST(VexAdBackoff, TheWaitGrowsWithTheLogarithmOfTheFailures) {
    // The wait is ln(failures + 1) seconds: none before a failure, ln 2 = 0.693 after one, and
    // still only ln 100 = 4.605 after 99.
    const std::pair<int, double> table[] = {{0, 0.0},   {1, 0.693}, {2, 1.099},  {3, 1.386},
                                            {4, 1.609}, {9, 2.303}, {10, 2.398}, {99, 4.605}};
    for (const auto& [failures, seconds] : table)
        EXPECT_NEAR(VexAdBase::BackoffDelay(failures), seconds, 0.001) << failures;
}

TEST(VexAdBackoff, EachFailureWaitsLongerAndALoadStartsAgainFromZero) {
    SdkTestEnv env;
    Counting<VexInterstitialAd> unit("inter", true);
    unit.AutoRequest();
    env.engine->RunFrames(2);
    EXPECT_EQ(unit.requests, 1) << "the first load waits ln 1 = 0 s";
    for (int failure = 1; failure <= 4; ++failure) {
        const double failedAt = engine::Time::RealTimeDouble();
        unit.OnAdFailedCallback();
        EXPECT_EQ(unit.RetryCount(), failure);
        // Longer than the longest wait here, ln 5 = 1.609 s, so the retry has gone out each time.
        // The exact count below also shows that one failure causes one request.
        env.engine->RunFor(5);
        ASSERT_EQ(unit.requests, failure + 1);
        // 1/30 s leaves room for two frames, as a retry can only go out on a frame.
        EXPECT_NEAR(unit.lastRequestAt - failedAt, std::log(failure + 1.0), 1.0 / 30) << failure;
    }
    unit.OnAdLoadedCallback();
    EXPECT_EQ(unit.RetryCount(), 0);
    EXPECT_TRUE(unit.IsLoaded());
    // Without the reset by the load, this fifth failure would wait ln 6 = 1.792 s instead of ln 2.
    const double failedAt = engine::Time::RealTimeDouble();
    unit.OnAdFailedCallback();
    env.engine->RunFor(2);
    EXPECT_NEAR(unit.lastRequestAt - failedAt, 0.693, 1.0 / 30);
}

TEST(VexAdBackoff, TwoCompletionsInOneFrameLeaveOneBackoffThatADestroyStops) {
    SdkTestEnv env;
    auto unit = std::make_unique<Counting<VexRewardedAd>>("rewarded", true);
    int rewards = 0, completions = 0;
    unit->OnComplete.Add([&](bool earned) {
        ++completions;
        rewards += earned;
    });
    // A failed play and a close each complete the ad. Both come before any frame runs, so the
    // second finds the handler gone.
    unit->OnAdFailedToPlayCallback("no fill");
    unit->OnAdClosedCallback();
    EXPECT_EQ(completions, 1) << "the first completion consumed the handler";
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(unit->BackoffPending());
    unit->Destroy();
    EXPECT_FALSE(unit->BackoffPending());
    // Past ln 3 = 1.099 s, the wait after two failures, so a back-off that survived Destroy would
    // have sent a request by now.
    env.engine->RunFor(3);
    EXPECT_EQ(unit->requests, 0);
    // A unit freed with a back-off pending is never called back (ASan would see it).
    unit->OnAdFailedCallback("timeout");
    // A destroyed unit still schedules a retry when a failure reaches it, which leaves one pending
    // for the reset below.
    EXPECT_TRUE(unit->BackoffPending());
    unit.reset();
    env.engine->RunFor(3);
}

TEST(VexRewardedUnit, TheRewardCountsOnlyWhenItComesBeforeTheClose) {
    struct Case {
        bool rewardFirst;
        int rewards;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        SdkTestEnv env;
        VexRewardedAd unit("rewarded", true);
        int rewards = 0, calls = 0;
        unit.OnComplete.Add([&](bool earned) {
            ++calls;
            rewards += earned;
        });
        if (c.rewardFirst) unit.OnAdReceivedRewardCallback();
        unit.OnAdClosedCallback();
        // A reward after the close neither calls the handler again nor turns its false answer into
        // true.
        if (!c.rewardFirst) unit.OnAdReceivedRewardCallback();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(unit.IsLoaded());
    }
}

TEST(VexInterstitialUnit, ACompletionWithoutHandlersOnlySchedulesTheNextLoad) {
    SdkTestEnv env;
    Counting<VexInterstitialAd> unit("inter", true);
    unit.OnAdLoadedCallback();
    unit.OnAdClosedCallback();
    EXPECT_FALSE(unit.IsLoaded());
    // A close is not a failure, so the wait is ln 1 = 0 s and two frames are enough.
    env.engine->RunFrames(2);
    EXPECT_EQ(unit.requests, 1);
}

TEST(VexBannerUnit, ALoadWhileHiddenCallsTheShownCallbackButShowsNothing) {
    SdkTestEnv env;
    VexBannerAd banner("banner");
    int showing = 0, hiding = 0;
    // Both events are static and outlive this test, and the handlers refer to its locals, so they
    // must be removed before it ends.
    const uint64_t a = VexBannerAd::OnBannerShowing().Add([&] { ++showing; });
    const uint64_t b = VexBannerAd::OnBannerHiding().Add([&] { ++hiding; });
    float height = 0;
    // The callback is used once: it takes the first height, 50, and the load with 60 finds none.
    banner.OnAdShown = [&](float h) { height = h; };
    banner.OnAdLoadedCallback(50);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(showing, 0);
    banner.OnAdLoadedCallback(60); // no callback left: nothing is called
    EXPECT_EQ(height, 50);
    banner.Show();
    // The same load now raises the showing event, because Show was called before it.
    banner.OnAdLoadedCallback(50);
    EXPECT_EQ(showing, 1);
    banner.OnAdFailedCallback("no fill");
    EXPECT_EQ(hiding, 1);
    VexBannerAd::OnBannerShowing().Remove(a);
    VexBannerAd::OnBannerHiding().Remove(b);
    // The handler is gone by now, so hiding stays at the 1 counted for the failed load.
    banner.Hide();
    EXPECT_EQ(hiding, 1);
}

} // namespace
