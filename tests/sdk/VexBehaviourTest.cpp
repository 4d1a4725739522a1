/*
 * Runs the SDK's start-up component in a headless engine, with a local server in the same process
 * for the tests that fetch. Place wakes the component, and the rest of the chain moves on as
 * frames are stepped: the network, the advertising identifier, then one request whose answer can
 * change the log level and the ad conditions. Preferences, settings and the offline flag therefore
 * have to be set before Place. LocalServices is declared before the environment, so the server
 * outlives the engine that talks to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/OneShotServer.h"
#include "sdk/ads/VexAds.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexFacebookManager.h"
#include "sdk/bootstrap/VexServices.h"
#include "tools/publisher-services/PublisherServer.h"

namespace {

using engine::PlayerPrefs;

VexBehaviour* Place(const std::string& name = "VexBehaviour") {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.AddComponent<VexFacebookManager>();
    VexBehaviour& b = o.AddComponent<VexBehaviour>();
    // Wakes the new components now instead of leaving it to a later frame, so a caller can check
    // the effects of waking without a step. The returned pointer is borrowed: the world owns the
    // component.
    engine::Engine::Current().GetWorld().AwakePending();
    return &b;
}

TEST(VexBehaviourStartUp, AStoredForcedLevelWinsAndASecondCopyDestroysItself) {
    SdkTestEnv env;
    // Has to be stored before Place, because the level is read while the component wakes: the
    // check below runs before any frame.
    PlayerPrefs::SetInt(VexLog::kForcedLevelKey, 3);
    engine::LogCapture log;
    VexBehaviour* first = Place();
    EXPECT_EQ(VexLog::GetLogLevel(), VexLogLevel::Debug);
    EXPECT_TRUE(log.Contains("VexNext/VexBehaviour: Initializing VexNext v1.4.1 on VexBehaviour"));
    EXPECT_TRUE(log.Contains("VexNext/VexBehaviour: --------App Information--------"));
    Place("Later");
    env.engine->Step();
    EXPECT_EQ(VexBehaviour::Instance(), first);
    EXPECT_TRUE(log.Contains("This object will be destroyed: Later", engine::LogLevel::Warning));
    EXPECT_EQ(env.engine->GetWorld().FindByName("Later"), nullptr);
}

TEST(VexBehaviourStartUp, OfflineAtStartTheChainWaitsAndGoesOnWhenTheNetworkComesBack) {
    SdkTestEnv env;
    engine::AppInfo::SetOffline(true);
    int connected = 0;
    const engine::Subscription s = VexBehaviour::OnConnectedToInternet().Add([&] { ++connected; });
    Place();
    env.engine->RunFrames(60 * 5);
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(VexAnalytics::IsFirebaseReady()); // analytics does not wait for the network
    engine::AppInfo::SetOffline(false);
    // The network's return must be noticed within 61 frames without anyone restarting the chain.
    // The 120 frames after that would show a second event if the check went on raising it.
    env.engine->RunFrames(61);
    EXPECT_EQ(connected, 1);
    env.engine->RunFrames(120);
    EXPECT_EQ(connected, 1) << "raised once";
}

// Runs a server that answers with the given configuration text for as long as the object lives.
// The lambda fills the options inside the initializer list because the server takes them at
// construction; it moves config, so the constructor's body must not use it.
struct LocalServices {
    pubsvc::PublisherServer server;
    explicit LocalServices(std::string config)
        : server([&] {
              pubsvc::PublisherOptions o;
              o.dataDir = ::testing::TempDir() + "vexbehaviour_pub";
              o.gameConfig = std::move(config);
              return o;
          }()) {
        // ASSERT cannot be used in a constructor, since it returns from the function. With EXPECT
        // a failed start is reported and the test still goes on.
        std::string error;
        EXPECT_TRUE(server.Start(error)) << error;
    }
    ~LocalServices() { server.Stop(); }
};

constexpr const char* kIdfa = "4b1c2d3e-5f60-4a7b-8c9d-0e1f2a3b4c5d";

// The start-up chain on its own: connectivity, the advertising identifier, then one fetch.
void StartWithServices(LocalServices& services, SdkTestEnv& env) {
    // Must come before Place, or the fetch would go to the shipped addresses instead of the local
    // server.
    VexServices::Load(services.server.BaseUrl()).Apply();
    VexSettings::Instance().VexGameId = "my-game";
    PlayerPrefs::SetString(engine::AppInfo::kAdvertisingIdKey, kIdfa);
    Place();
    // Either sign ends the wait: a record for a good answer, or a counted request for the failure
    // modes, which never produce a record.
    OneShotServer::StepUntil(*env.engine, [&] {
        return VexBehaviour::GameData().has_value() ||
               services.server.State(pubsvc::kConfigRoute).requests > 0;
    });
    env.engine->RunFrames(30); // an answer, or room for a second request that must not come
}

TEST(VexBehaviourGameConfig, AForcedLevelIsKeptForLaterRunsAndAnUnforcedOneClearsIt) {
    struct Case {
        const char* config;
        bool stored;
        VexLogLevel level;
    };
    const Case cases[] = {
        {R"({"id":"g","force_log_level":true,"vex_sdk_log_level":2})", true, VexLogLevel::All},
        {R"({"id":"g","force_log_level":false,"vex_sdk_log_level":3})", false,
         VexLogLevel::Warning}, // back to the shipped asset's level
        {R"({"id":"g","force_log_level":true,"vex_sdk_log_level":9})", false,
         VexLogLevel::Warning}, // no such level: warned about, nothing stored
    };
    for (const Case& c : cases) {
        LocalServices services(c.config);
        // Preferences are in memory and begin empty for each case, so a stored key found below was
        // written by this very run.
        SdkTestEnv env;
        StartWithServices(services, env);
        ASSERT_TRUE(VexBehaviour::GameData().has_value()) << c.config;
        EXPECT_EQ(VexBehaviour::GetIdfa(), kIdfa);
        EXPECT_EQ(services.server.LastConfigRequest(),
                  std::make_pair(std::string("my-game"), std::string(kIdfa)));
        EXPECT_EQ(services.server.State(pubsvc::kConfigRoute).requests, 1) << "fetched once";
        EXPECT_EQ(PlayerPrefs::HasKey(VexLog::kForcedLevelKey), c.stored) << c.config;
        EXPECT_EQ(VexLog::GetLogLevel(), c.level) << c.config;
    }
}

TEST(VexBehaviourGameConfig, WithLimitedTrackingTheAllZeroIdentifierIsSent) {
    LocalServices services(R"({"id":"g"})");
    SdkTestEnv env;
    engine::AppInfo::SetLimitTracking(true);
    StartWithServices(services, env);
    // Put back before the checks, because a failing ASSERT_TRUE leaves the test at once and would
    // skip a reset placed after it.
    engine::AppInfo::SetLimitTracking(false);
    ASSERT_TRUE(VexBehaviour::GameData().has_value());
    EXPECT_EQ(VexBehaviour::GetIdfa(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(services.server.LastConfigRequest().second, VexBehaviour::GetIdfa());
}

TEST(VexBehaviourGameConfig, ForcedAdConditionsReplaceTheDefaultsTheAdLayerWouldTake) {
    LocalServices services(
        R"({"id":"g","force_ad_conditions":true,"amount_of_games_between_interstitials":5,)"
        R"("delay_between_interstitials":45,"delay_first_interstitial":60,)"
        R"("delay_interstitial_after_rewarded":12})");
    SdkTestEnv env;
    StartWithServices(services, env);
    ASSERT_TRUE(VexAds::Conditions().has_value());
    // The text gives the first delay, the delay between interstitials and the number of games, in
    // that order: 60, 45 and 5 from the record above.
    EXPECT_EQ(VexAds::Conditions()->ToString(), "Ads conditions set to: 60/45/5");
    // The grace period of 12 s holds the rule back at start (no reward yet: time since -1 s).
    EXPECT_EQ(VexAds::Conditions()->GetCurrentConditionState(),
              VexAdConditions::AdConditionState::RewardedWasShownRecently);
    // Consent came first (it does not wait for the fetch), so the ad layer started on the
    // defaults and the override replaced them.
    EXPECT_TRUE(VexAds::IsInitialized());
}

TEST(VexBehaviourGameConfig, FailedFetchesLeaveTheDefaultsWithAWarningAndTheGamePlaysOn) {
    // Each is a failed request for the client: never a record, never a crash.
    for (const char* mode : {"html", "malformed", "status:404", "status:500", "status:204",
                             "body:[1,2,3]", "body:{\"id\":7}", "drop"}) {
        LocalServices services("{}");
        ASSERT_TRUE(services.server.SetMode(pubsvc::kConfigRoute, mode)) << mode;
        SdkTestEnv env;
        engine::LogCapture log;
        StartWithServices(services, env);
        // StartWithServices may return as soon as the server has counted the request, before the
        // client has handled the answer, so stepping goes on until the warning is logged.
        OneShotServer::StepUntil(*env.engine, [&] {
            return log.Contains("Could not fetch GameConfig. Using defaults",
                                engine::LogLevel::Warning);
        });
        EXPECT_TRUE(
            log.Contains("Could not fetch GameConfig. Using defaults", engine::LogLevel::Warning))
            << mode;
        EXPECT_FALSE(VexBehaviour::GameData().has_value()) << mode;
        env.engine->RunFrames(10);
    }
}

TEST(VexBehaviourGameConfig, OfflineAtStartNothingIsFetchedUntilTheNetworkComesBack) {
    LocalServices services(R"({"id":"g"})");
    SdkTestEnv env;
    // The steps of StartWithServices are written out here because that helper waits for a request,
    // and offline none may come.
    VexServices::Load(services.server.BaseUrl()).Apply();
    VexSettings::Instance().VexGameId = "my-game";
    engine::AppInfo::SetOffline(true);
    Place();
    env.engine->RunFrames(60 * 3);
    EXPECT_EQ(services.server.State(pubsvc::kConfigRoute).requests, 0);
    EXPECT_FALSE(VexAds::IsInitialized()) << "ads wait for consent, consent for the network";
    engine::AppInfo::SetOffline(false);
    OneShotServer::StepUntil(*env.engine, [] { return VexBehaviour::GameData().has_value(); });
    EXPECT_TRUE(VexBehaviour::GameData().has_value());
    EXPECT_TRUE(VexAds::IsInitialized());
    EXPECT_EQ(services.server.State(pubsvc::kConfigRoute).requests, 1);
}

} // namespace
