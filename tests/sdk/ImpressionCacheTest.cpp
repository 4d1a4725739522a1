/*
 * Checks what happens to ad impressions that could not be sent: which are cached, when they are
 * resent and how a refused resend is handled. A failed record enters the cache only while the
 * device is offline, and the resend also needs a switch in the game configuration held by
 * VexBehaviour. The tests flip the offline state, step the engine and watch the cache, the log and
 * the requests reaching a local server.
 */
#include <gtest/gtest.h>

#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/services/OneShotServer.h"
#include "sdk/analytics/VexImpression.h"
#include "sdk/bootstrap/VexBehaviour.h"

namespace {

using engine::AppInfo;

VexImpressionModel Record(const std::string& id) {
    VexImpressionModel m;
    m.EventType = VexImpressionEventTypeName(VexImpressionEventType::Online);
    m.ImpressionId = id;
    return m;
}

// Replaces the whole game configuration, so every other member goes back to its default.
void AllowResend(bool allowed) {
    VexGameData data;
    data.vex_impression_event_cache = allowed;
    VexBehaviour::GameData() = data;
}

TEST(VexImpressionCache, OnlyFailuresWhileOfflineAreKeptOncePerImpression) {
    SdkTestEnv env;
    AllowResend(false);
    VexAnalytics::OnAdImpressionFailed(Record("online-fail"));
    EXPECT_TRUE(VexAnalytics::ImpressionCache().empty()) << "a failure while online is dropped";

    AppInfo::SetOffline(true);
    VexAnalytics::OnAdImpressionFailed(Record("a"));
    VexAnalytics::OnAdImpressionFailed(Record("a"));
    VexAnalytics::OnAdImpressionFailed(Record("b"));
    VexAnalytics::OnAdImpressionFailed(Record("")); // no id: nothing to match it by
    VexAnalytics::OnAdImpressionFailed(Record(""));
    // Six failures offline and online leave four records: "a" once, "b" once, and both records
    // without an id, as an empty id is not treated as a duplicate.
    ASSERT_EQ(VexAnalytics::ImpressionCache().size(), 4u);
    EXPECT_EQ(VexAnalytics::ImpressionCache()[0].ImpressionId, "a");
    EXPECT_EQ(VexAnalytics::ImpressionCache()[1].ImpressionId, "b");
}

TEST(VexImpressionCache, WithoutTheSwitchOrAGameConfigurationNothingIsResent) {
    for (bool withData : {false, true}) {
        SdkTestEnv env;
        // Without this call no game configuration is set at all, which has to block the resend
        // just as a switched-off one does.
        if (withData) AllowResend(false);
        AppInfo::SetOffline(true);
        engine::LogCapture log;
        VexAnalytics::OnAdImpressionFailed(Record("a"));
        AppInfo::SetOffline(false);
        // At 60 frames to a virtual second this is ten seconds back online, and the record must
        // still be waiting in the cache.
        env.engine->RunFrames(600);
        EXPECT_EQ(VexAnalytics::ImpressionCache().size(), 1u);
        EXPECT_FALSE(log.Contains("[Event Cache]Starting..."));
    }
}

TEST(VexImpressionCache, AnImpressionFailedOfflineIsResentOnceTheDeviceIsBack) {
    OneShotServer server(200, "{}");
    SdkTestEnv env;
    VexImpression::SetService(server.Url("/t"), "KEY0000000000000");
    AllowResend(true);
    AppInfo::SetOffline(true);
    VexLog::SetLogLevel(VexLogLevel::All, false);
    engine::LogCapture log;
    // Takes the full path: the send fails because the device is offline, and the failure handler
    // then puts the record in the cache.
    VexAnalytics::LogAdImpression(Record("imp-9"));
    OneShotServer::StepUntil(*env.engine, [] { return !VexAnalytics::ImpressionCache().empty(); });
    ASSERT_EQ(VexAnalytics::ImpressionCache().size(), 1u);
    env.engine->RunFrames(180); // waits while offline, nothing posted
    EXPECT_TRUE(server.RequestLines().empty());
    EXPECT_TRUE(log.Contains("[Event Cache]Not connected..."));

    AppInfo::SetOffline(false);
    // The cache empties only once the server has answered, so the single request line below also
    // shows that the record was not posted twice.
    OneShotServer::StepUntil(*env.engine, [] { return VexAnalytics::ImpressionCache().empty(); });
    EXPECT_TRUE(VexAnalytics::ImpressionCache().empty());
    EXPECT_EQ(server.RequestLines(),
              std::vector<std::string>{"POST /t/analytics/impression HTTP/1.1"});
    EXPECT_TRUE(log.Contains("[Event Cache]1 items in event cache"));
}

TEST(VexImpressionCache, ARefusedResendStaysCachedAsOfflineAndIsRetriedFurtherApart) {
    OneShotServer server(500, "{}");
    SdkTestEnv env;
    VexImpression::SetService(server.Url("/t"), "KEY0000000000000");
    AllowResend(true);
    AppInfo::SetOffline(true);
    VexAnalytics::OnAdImpressionFailed(Record("imp-3"));
    AppInfo::SetOffline(false);
    // Waits for three refused requests, so that the gaps between attempts have already grown when
    // the counting below starts.
    OneShotServer::StepUntil(*env.engine, [&] { return server.RequestLines().size() >= 3; });
    ASSERT_EQ(VexAnalytics::ImpressionCache().size(), 1u);
    EXPECT_EQ(VexAnalytics::ImpressionCache()[0].ImpressionId, "imp-3");
    // Record() made it "Online"; the type was changed when the record was cached or resent.
    EXPECT_EQ(VexAnalytics::ImpressionCache()[0].EventType, "Offline");
    // Over the next 60 virtual seconds the refused record is tried a handful of times, not
    // sixty (headless answers land at a fixed frame, so the count does not depend on speed).
    const size_t before = server.RequestLines().size();
    for (int i = 0; i < 60 * 60; ++i)
        env.engine->Step();
    // A fixed gap of one second would give about sixty requests. The lower bound shows that
    // retrying goes on, the upper one that the gaps are longer.
    EXPECT_GE(server.RequestLines().size() - before, 2u);
    EXPECT_LT(server.RequestLines().size() - before, 12u);
}

} // namespace
