// The SDK's two publisher exchanges against the local publisher services, in-process on the
// loopback address.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SdkTestEnv.h"
#include "engine/core/SceneObject.h"
#include "engine/services/OneShotServer.h"
#include "sdk/analytics/VexImpression.h"
#include "sdk/bootstrap/VexServices.h"
#include "sdk/config/VexGameConfig.h"
#include "tools/publisher-services/PublisherServer.h"

namespace {

// Runs a publisher server for the lifetime of one test. dir must stay declared before server,
// because members are initialised in that order and the lambda reads dir while server is built.
// The process id in the name keeps test processes running at the same time apart.
struct Services {
    std::string dir = ::testing::TempDir() + "sdk_pub_" + std::to_string(::getpid());
    pubsvc::PublisherServer server{[this] {
        pubsvc::PublisherOptions o;
        o.dataDir = dir;
        return o;
    }()};
    Services() {
        std::string error;
        EXPECT_TRUE(server.Start(error)) << error;
    }
    ~Services() { server.Stop(); }
};

TEST(PublisherExchanges, TheGameConfigurationIsFetchedFromTheConfiguredBase) {
    // Declared before the environment, so it is destroyed after it and the server is still there
    // while the engine shuts down.
    Services services;
    SdkTestEnv env;
    // Apply() has to come before the fetch, which takes its base address from the applied
    // settings.
    VexServices::Load(services.server.BaseUrl()).Apply();
    std::optional<VexGameData> got;
    bool failed = false;
    engine::SceneObject::Create("host").StartRoutine(VexGameConfig::Fetch(
        "my-game", "0000-idfa", [&](const VexGameData& d) { got = d; }, [&] { failed = true; }));
    OneShotServer::StepUntil(*env.engine, [&] { return got || failed; });
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->log_vex_impression);
    EXPECT_EQ(services.server.LastConfigRequest(),
              (std::pair<std::string, std::string>{"my-game", "0000-idfa"}));
}

TEST(PublisherExchanges, AnImpressionLandsAsOneRowWithTheKeyAndAFailingServiceHandsItBack) {
    Services services;
    SdkTestEnv env;
    VexServices s = VexServices::Load(services.server.BaseUrl());
    // Set between Load() and Apply(), so the key is part of what gets applied.
    s.TrackerApiKey = "ABCDEFGH12345678";
    s.Apply();
    VexImpressionModel m;
    m.EventType = "Online";
    m.ImpressionId = "imp-42";
    int sent = 0, failed = 0;
    // sent and failed add up over all calls, so the wait is for their sum to grow and not for it
    // to be non-zero.
    auto send = [&] {
        engine::SceneObject::Create("host").StartRoutine(VexImpression::Send(
            m, [&] { ++sent; }, [&](const VexImpressionModel&) { ++failed; }));
        const int before = sent + failed;
        OneShotServer::StepUntil(*env.engine, [&] { return sent + failed > before; });
    };
    send();
    EXPECT_EQ(sent, 1);
    const auto rows = services.server.Store().Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields[0], "ABCDEFGH12345678"); // APIKey, set by the send routine
    // Fields are stored in the record's member order, counted from 0, which puts ImpressionId at
    // 17.
    EXPECT_EQ(rows[0].fields[17], "imp-42");          // ImpressionId

    // Only a 200 counts as sent: an HTML page with a 200 is the service's own answer.
    const std::pair<const char*, bool> modes[] = {
        {"status:500", false}, {"drop", false}, {"status:204", false}, {"html", true}};
    // The counters carry over from mode to mode, so each pass compares differences. For "html"
    // sent goes from 1 to 2 while failed stays at 3.
    for (const auto& [mode, counts] : modes) {
        ASSERT_TRUE(services.server.SetMode(pubsvc::kImpressionRoute, mode));
        const int sentBefore = sent, failedBefore = failed;
        send();
        EXPECT_EQ(sent - sentBefore, counts ? 1 : 0) << mode;
        EXPECT_EQ(failed - failedBefore, counts ? 0 : 1) << mode;
    }
    // Still only the row of the first send: none of these modes stores anything, not even "html",
    // which the client counts as sent.
    EXPECT_EQ(services.server.Store().Rows().size(), 1u);
}

} // namespace
