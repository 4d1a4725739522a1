/*
 * Checks how the game configuration is parsed and fetched over HTTP. The fetch tests set the base
 * address, run Fetch as a routine on a scene object and step the engine until one of the two
 * callbacks has run. Both callbacks are counted or recorded, so a wrong one shows up.
 */
#include <gtest/gtest.h>

#include "SdkTestEnv.h"
#include "engine/core/SceneObject.h"
#include "engine/services/OneShotServer.h"
#include "sdk/config/VexGameConfig.h"

namespace {

TEST(VexGameConfigTest, ABodyMissingMembersGivesZeroSwitchesAndNumbers) {
    VexGameData d;
    ASSERT_TRUE(VexGameConfig::ParseGameData(
        R"({"id":"abc","delay_first_interstitial":45,"log_vex_impression":true,"extra":1})", d));
    EXPECT_EQ(d.id, "abc");
    EXPECT_EQ(d.delay_first_interstitial, 45);
    EXPECT_TRUE(d.log_vex_impression);
    // Members the body leaves out come back as 0, false or an empty string, and the unknown
    // "extra" is ignored.
    EXPECT_EQ(d.delay_between_interstitials, 0);
    EXPECT_FALSE(d.force_ad_conditions);
    EXPECT_FALSE(d.vex_impression_event_cache);
    EXPECT_EQ(d.android_bundle, "");
    std::string error;
    EXPECT_FALSE(VexGameConfig::ParseGameData("not json", d, &error));
    // Valid JSON is not enough: a string where a switch is expected fails the whole parse.
    EXPECT_FALSE(VexGameConfig::ParseGameData(R"({"force_log_level":"yes"})", d, &error));
}

TEST(VexGameConfigTest, AFailedRequestCallsTheErrorHandlerOnly) {
    SdkTestEnv env;
    VexGameConfig::SetBaseUrl("http://127.0.0.1:1/config"); // nothing listens there
    int errors = 0, successes = 0;
    auto& host = engine::SceneObject::Create("host");
    host.StartRoutine(VexGameConfig::Fetch(
        "game id", "", [&](const VexGameData&) { ++successes; }, [&] { ++errors; }));
    // Waits for either callback, so a wrong success ends the wait and fails the checks instead of
    // stalling.
    OneShotServer::StepUntil(*env.engine, [&] { return errors + successes > 0; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 0);
}

TEST(VexGameConfigTest, TheRecordIsFetchedFromTheBaseAddressWithEncodedSegments) {
    OneShotServer server(200, R"({"id":"g1","force_log_level":true,"vex_sdk_log_level":3})");
    SdkTestEnv env;
    VexGameConfig::SetBaseUrl(server.Url("/config"));
    std::optional<VexGameData> got;
    int errors = 0;
    auto& host = engine::SceneObject::Create("host");
    host.StartRoutine(VexGameConfig::Fetch(
        "my game", "a/b", [&](const VexGameData& d) { got = d; }, [&] { ++errors; }));
    OneShotServer::StepUntil(*env.engine, [&] { return got || errors; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, "g1");
    EXPECT_TRUE(got->force_log_level);
    EXPECT_EQ(got->vex_sdk_log_level, 3);
    EXPECT_FALSE(got->log_vex_impression);
    // Each argument must stay one path segment: the space turns into %20 and the slash in "a/b"
    // into %2F, which keeps it from splitting the path.
    EXPECT_EQ(server.RequestLines(),
              std::vector<std::string>{"GET /config/my%20game/a%2Fb HTTP/1.1"});
}

TEST(VexGameConfigTest, ABodyThatIsNotTheRecordIsAnError) {
    // The status is 200 here, so only the body can make the fetch fail; a parse failure must reach
    // the same handler as a failed request.
    OneShotServer server(200, "<html>");
    SdkTestEnv env;
    VexGameConfig::SetBaseUrl(server.Url("/config"));
    int errors = 0, successes = 0;
    auto& host = engine::SceneObject::Create("host");
    host.StartRoutine(VexGameConfig::Fetch(
        "g", "", [&](const VexGameData&) { ++successes; }, [&] { ++errors; }));
    OneShotServer::StepUntil(*env.engine, [&] { return errors + successes > 0; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(successes, 0);
}

} // namespace
