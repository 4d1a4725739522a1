/*
 * Takes the Facebook manager component through SDK start, retry after a failed start, stopping
 * game time while the SDK covers the game, and removal of a second copy. Each test creates the
 * environment first, places the manager with Make() and steps the engine before checking what the
 * SDK answered. The requests made to the SDK are read back from the social rows of the service
 * log, so their order can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceLog.h"
#include "engine/services/Social.h"
#include "sdk/bootstrap/VexFacebookManager.h"

namespace {

// The outcome is appended only when there is one, so a plain call compares equal to its bare name.
std::vector<std::string> SocialCalls(engine::AnalyticsService& analytics) {
    std::vector<std::string> out;
    for (const auto& row : analytics.Log()->Rows(engine::ServiceTable::Social))
        out.push_back(row.call + (row.outcome.empty() ? "" : " " + row.outcome));
    return out;
}

VexFacebookManager& Make(const std::string& name = "VexFacebookManager") {
    auto& m = engine::SceneObject::Create(name).AddComponent<VexFacebookManager>();
    engine::Engine::Current().GetWorld().AwakePending();
    return m;
}

TEST(VexFacebookManagerStart, InitialisesOnceAndActivatesWhenTheSdkIsReady) {
    SdkTestEnv env;
    VexFacebookManager& m = Make();
    m.InitFacebook();
    EXPECT_TRUE(m.DidInit());
    env.engine->Step();
    const std::vector<std::string> calls = SocialCalls(*env.analytics);
    // Guards the indexing below. Only the first two calls and the last are fixed; others may stand
    // between them.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "set_limit_event_usage");
    EXPECT_EQ(calls[1], "init");
    EXPECT_EQ(calls.back(), "activate_app");
    EXPECT_FALSE(engine::SocialSdk::Current()->LimitEventUsage());
}

TEST(VexFacebookManagerStart, AFailedInitIsLoggedAndRetriedWhenTheGameComesBack) {
    SdkTestEnv env;
    engine::SocialSdk::Current()->SetInitFails(true);
    VexFacebookManager& m = Make();
    engine::LogCapture log;
    m.InitFacebook();
    env.engine->Step();
    EXPECT_TRUE(log.Contains("VexNext/VexFacebookManager: Failed to initialize FacebookSDK.",
                             engine::LogLevel::Error));
    engine::SocialSdk::Current()->SetInitFails(false);
    // Leaving and returning is played as a pause followed by a resume. The resume makes the second
    // attempt, which now succeeds.
    env.engine->GetWorld().BroadcastPause(true);
    env.engine->GetWorld().BroadcastPause(false);
    env.engine->Step();
    EXPECT_TRUE(engine::SocialSdk::Current()->IsInitialized());
    // Back once more: now only an activation.
    const size_t before = SocialCalls(*env.analytics).size();
    env.engine->GetWorld().BroadcastPause(false);
    env.engine->Step();
    // Exactly one more row means that an initialised SDK is not initialised again.
    EXPECT_EQ(SocialCalls(*env.analytics).size(), before + 1);
    EXPECT_EQ(SocialCalls(*env.analytics).back(), "activate_app");
}

TEST(VexFacebookManagerStart, TheSdkCoveringTheGameStopsItsTime) {
    SdkTestEnv env;
    Make().InitFacebook();
    env.engine->Step();
    engine::SocialSdk::Current()->SetGameShown(false);
    env.engine->Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    engine::SocialSdk::Current()->SetGameShown(true);
    env.engine->Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST(VexFacebookManagerStart, ASecondCopyDestroysItself) {
    SdkTestEnv env;
    VexFacebookManager& first = Make();
    // The returned reference is not kept, because this component is gone after the next step,
    // together with its scene object.
    Make("Second");
    env.engine->Step();
    EXPECT_EQ(VexFacebookManager::Instance(), &first);
    EXPECT_EQ(env.engine->GetWorld().FindByName("Second"), nullptr);
}

} // namespace
