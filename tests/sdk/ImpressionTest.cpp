/*
 * Checks the JSON form of an impression record and the routine that posts it. The send tests go
 * through SendTo(), which sets the service address and key, starts the routine on a scene object
 * and steps the engine until a callback has run. Its result tells whether the record counted as
 * sent or was handed back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SdkTestEnv.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Json.h"
#include "engine/services/OneShotServer.h"
#include "sdk/analytics/VexImpression.h"

namespace {

TEST(VexImpressionModelJson, IsOneFlatObjectOfStringsInTheFieldOrder) {
    VexImpressionModel m;
    m.EventType = VexImpressionEventTypeName(VexImpressionEventType::Offline);
    m.ImpressionId = "imp-7";
    m.PublisherRevenue = "0.0125";
    m.NetworkPlacementId = "p\"1"; // escaped, still one string
    const std::string body = m.ToJson();
    EXPECT_EQ(body.rfind("{\"APIKey\":\"\",\"EventType\":\"Offline\",\"BundleId\":\"\",", 0), 0u)
        << body;
    const std::optional<engine::Json> doc = engine::ParseJson(body);
    ASSERT_TRUE(doc && doc->is_object());
    // Also protects the loop below: order has 24 entries and is indexed once per member.
    ASSERT_EQ(doc->size(), 24u); // a record without attribution still has every member
    const char* order[] = {
        "APIKey",   "EventType",        "BundleId",     "AppVersion",        "SDKVersion",
        "DeviceId", "UserAdvertiserId", "Platform",     "TrackerToken",      "TrackerName",
        "Network",  "Campaign",         "Adgroup",      "Creative",          "ClickLabel",
        "Adid",     "AdUnitFormat",     "ImpressionId", "Currency",          "PublisherRevenue",
        "Country",  "Precision",        "NetworkName",  "NetworkPlacementId"};
    size_t i = 0;
    // Works because engine::Json keeps members in document order. With sorted keys "AdUnitFormat"
    // would come second and the comparison would fail.
    for (const auto& [key, value] : doc->items()) {
        EXPECT_EQ(key, order[i++]);
        EXPECT_TRUE(value.is_string()) << key;
    }
    // The quote was escaped in the body and has to come back unchanged after parsing.
    EXPECT_EQ(doc->at("NetworkPlacementId"), "p\"1");
    EXPECT_STREQ(VexImpressionEventTypeName(VexImpressionEventType::Online), "Online");
}

// The outcome of one send. A failure keeps the record handed back, so a test can check what the
// send routine filled in.
struct SendResult {
    int successes = 0;
    std::optional<VexImpressionModel> failed;
    bool Done() const { return successes > 0 || failed.has_value(); }
};

SendResult SendTo(SdkTestEnv& env, const std::string& base) {
    VexImpression::SetService(base, "TESTKEY000000000");
    SendResult r;
    VexImpressionModel m;
    m.ImpressionId = "imp-1";
    auto& host = engine::SceneObject::Create("host");
    host.StartRoutine(VexImpression::Send(
        m, [&r] { ++r.successes; }, [&r](const VexImpressionModel& back) { r.failed = back; }));
    // The callbacks write to r by reference, so the function must not return before one of them
    // has run.
    OneShotServer::StepUntil(*env.engine, [&r] { return r.Done(); });
    return r;
}

TEST(VexImpressionSend, OnlyA200CountsAsSentEveryOtherAnswerHandsTheRecordBack) {
    struct Case {
        int status;
        bool sent;
    };
    // 201 and 204 are successes in HTTP but failures here, so the routine must test for 200 itself
    // and not for the 2xx range. The 204 server gets an empty body, as that status carries none.
    for (const Case c : {Case{200, true}, Case{201, false}, Case{204, false}, Case{500, false}}) {
        OneShotServer server(c.status, c.status == 204 ? "" : "{}");
        SdkTestEnv env;
        engine::LogCapture log;
        const SendResult r = SendTo(env, server.Url("/track"));
        EXPECT_EQ(r.successes, c.sent ? 1 : 0) << c.status;
        // Together with the line above this shows that exactly one of the callbacks ran.
        EXPECT_EQ(r.failed.has_value(), !c.sent) << c.status;
        if (r.failed) {
            EXPECT_EQ(r.failed->ImpressionId, "imp-1");
            EXPECT_EQ(r.failed->APIKey, "TESTKEY000000000"); // set by the send routine
        }
        EXPECT_EQ(server.RequestLines(),
                  std::vector<std::string>{"POST /track/analytics/impression HTTP/1.1"});
        EXPECT_EQ(log.Contains("TESTKEY000000000"), false) << "the key is never logged";
    }
}

TEST(VexImpressionSend, NoServiceOrNoAnswerIsAFailureNotACrash) {
    // One base leaves the service unset, the other points to a port where no server is expected.
    // Both must end in the failure callback, since a caller waiting for an answer would otherwise
    // never get one.
    for (const char* base : {"", "http://127.0.0.1:1"}) {
        SdkTestEnv env;
        engine::LogCapture log;
        const SendResult r = SendTo(env, base);
        EXPECT_EQ(r.successes, 0);
        ASSERT_TRUE(r.failed.has_value()) << base;
        EXPECT_TRUE(log.Contains("impression not sent")) << base;
    }
}

} // namespace
