#include <gtest/gtest.h>

#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/OneShotServer.h"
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
    engine::Engine::Current().GetWorld().AwakePending();
    return &b;
}

TEST(VexBehaviourStartUp, AStoredForcedLevelWinsAndASecondCopyDestroysItself) {
    SdkTestEnv env;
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
    env.engine->RunFrames(61);
    EXPECT_EQ(connected, 1);
    env.engine->RunFrames(120);
    EXPECT_EQ(connected, 1) << "raised once";
}

struct LocalServices {
    pubsvc::PublisherServer server;
    explicit LocalServices(std::string config)
        : server([&] {
              pubsvc::PublisherOptions o;
              o.dataDir = ::testing::TempDir() + "vexbehaviour_pub";
              o.gameConfig = std::move(config);
              return o;
          }()) {
        std::string error;
        EXPECT_TRUE(server.Start(error)) << error;
    }
    ~LocalServices() { server.Stop(); }
};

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
        SdkTestEnv env;
        VexServices::Load(services.server.BaseUrl()).Apply();
        VexSettings::Instance().VexGameId = "my-game"; // the shipped asset names no game
        VexBehaviour* b = Place();
        b->InitGameConfig("idfa-1");
        OneShotServer::StepUntil(*env.engine, [] { return VexBehaviour::GameData().has_value(); });
        ASSERT_TRUE(VexBehaviour::GameData().has_value()) << c.config;
        EXPECT_EQ(VexBehaviour::GetIdfa(), "idfa-1");
        EXPECT_EQ(PlayerPrefs::HasKey(VexLog::kForcedLevelKey), c.stored) << c.config;
        EXPECT_EQ(VexLog::GetLogLevel(), c.level) << c.config;
    }
}

TEST(VexBehaviourGameConfig, AFailedFetchLeavesTheDefaultsWithAWarning) {
    LocalServices services("{}");
    ASSERT_TRUE(services.server.SetMode(pubsvc::kConfigRoute, "html"));
    SdkTestEnv env;
    VexServices::Load(services.server.BaseUrl()).Apply();
    engine::LogCapture log;
    Place()->InitGameConfig("");
    OneShotServer::StepUntil(*env.engine, [&] {
        return log.Contains("Could not fetch GameConfig. Using defaults",
                            engine::LogLevel::Warning);
    });
    EXPECT_TRUE(
        log.Contains("Could not fetch GameConfig. Using defaults", engine::LogLevel::Warning));
    EXPECT_FALSE(VexBehaviour::GameData().has_value());
}

} // namespace
