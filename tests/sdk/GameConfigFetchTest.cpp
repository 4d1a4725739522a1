#include <gtest/gtest.h>

#include "SdkTestEnv.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"
#include "sdk/config/VexGameConfig.h"

namespace {

TEST(VexGameConfigTest, ABodyMissingMembersGivesZeroSwitchesAndNumbers) {
    VexGameData d;
    ASSERT_TRUE(VexGameConfig::ParseGameData(
        R"({"id":"abc","delay_first_interstitial":45,"log_vex_impression":true,"extra":1})", d));
    EXPECT_EQ(d.id, "abc");
    EXPECT_EQ(d.delay_first_interstitial, 45);
    EXPECT_TRUE(d.log_vex_impression);
    EXPECT_EQ(d.delay_between_interstitials, 0);
    EXPECT_FALSE(d.force_ad_conditions);
    EXPECT_FALSE(d.vex_impression_event_cache);
    EXPECT_EQ(d.android_bundle, "");
    std::string error;
    EXPECT_FALSE(VexGameConfig::ParseGameData("not json", d, &error));
    EXPECT_FALSE(VexGameConfig::ParseGameData(R"({"force_log_level":"yes"})", d, &error));
}

TEST(VexGameConfigTest, AFailedRequestCallsTheErrorHandlerOnly) {
    SdkTestEnv env;
    env.engine->AddSystem(std::make_unique<engine::HttpClient>());
    VexGameConfig::SetBaseUrl("http://127.0.0.1:1/config"); // nothing listens there
    int errors = 0, successes = 0;
    auto& host = engine::SceneObject::Create("host");
    host.StartRoutine(VexGameConfig::Fetch(
        "game id", "", [&](const VexGameData&) { ++successes; }, [&] { ++errors; }));
    for (int i = 0; i < 600 && errors + successes == 0; ++i)
        env.engine->Step();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 0);
    VexGameConfig::SetBaseUrl("");
}

} // namespace
