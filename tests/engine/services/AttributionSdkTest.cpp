/*
 * Checks the attribution SDK through its two outputs: the handlers of its configuration, which the
 * fixture turns into lines of text, and the rows it writes to a service log. Rows can be read as
 * soon as a call returns, while handlers are heard from after an engine step. Start has to come
 * before tracking: an event tracked earlier leaves a row but gets no answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Attribution.h"

using namespace engine;

namespace {

// Members are initialised in the order they are declared, and sdk is built from both engine and
// log, so it has to stay below them. The log is shared with the SDK, which lets the tests read the
// rows it writes.
struct AttributionFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<ServiceLog> log = ServiceLog::Open("");
    AttributionSdk& sdk = engine.AddSystem(std::make_unique<AttributionSdk>(log));
    std::vector<std::string> heard;

    // Builds a configuration whose handlers each add one line to heard. "event ok:event
    // tracked/abc123" is the label, the message and, after the slash, the event token, which is
    // empty for a session. The handlers keep this, so a configuration must not be used beyond the
    // fixture that made it.
    AttributionConfig Config(std::string token = "tok3nSecret123") {
        AttributionConfig c;
        c.appToken = std::move(token);
        c.environment = AttributionEnvironment::Production;
        auto note = [this](const char* what) {
            // The inner lambda keeps what as a bare pointer, which works because the labels are
            // string literals and live as long as the program. The response may be null and is
            // checked before it is read.
            return [this, what](const AttributionResponse* r) {
                heard.push_back(std::string(what) + ":" +
                                (r ? r->message + "/" + r->eventToken : std::string("null")));
            };
        };
        c.onSessionSuccess = note("session ok");
        c.onSessionFailure = note("session failed");
        c.onEventSuccess = note("event ok");
        c.onEventFailure = note("event failed");
        c.onAttributionChanged = [this](const AttributionRecord& r) {
            heard.push_back("attribution:" + r.network);
        };
        return c;
    }
    std::vector<ServiceCall> Rows() const { return log->Rows(ServiceTable::Attribution); }
};

TEST_F(AttributionFixture, StartAnswersAtTheEndOfTheFrameAndKeepsNoCharacterOfTheToken) {
    ASSERT_TRUE(sdk.Start(Config()));
    EXPECT_TRUE(heard.empty()); // never inside the call
    engine.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"session ok:session tracked/"});
    engine.Step();
    EXPECT_EQ(heard.size(), 1u); // delivered once
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].call, "start");
    EXPECT_EQ(rows[0].outcome, "");
    // Searching for just the first five characters also catches a mask that leaves the start of
    // the token readable.
    EXPECT_EQ(rows[0].args.find("tok3n"), std::string::npos) << rows[0].args;
    EXPECT_NE(rows[0].args.find(R"("app_token":"****","environment":"Production")"),
              std::string::npos)
        << rows[0].args;
}

TEST_F(AttributionFixture, StartIsRefusedWithoutATokenAndASecondTime) {
    EXPECT_FALSE(sdk.Start(Config("")));
    EXPECT_FALSE(sdk.IsStarted());
    ASSERT_TRUE(sdk.Start(Config()));
    EXPECT_FALSE(sdk.Start(Config("other")));
    engine.Step();
    // Three starts leave three rows but a single answer, the one for the accepted call. In the row
    // an empty token stays empty instead of being masked, so a missing token can be told from a
    // hidden one.
    EXPECT_EQ(heard.size(), 1u);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].outcome, "no app token");
    EXPECT_NE(rows[0].args.find(R"("app_token":"")"), std::string::npos);
    EXPECT_EQ(rows[2].outcome, "already started");
}

TEST_F(AttributionFixture, EventsAreRecordedWithParametersAndRevenueAndAnsweredLater) {
    AttributionEvent ev("abc123");
    ev.AddCallbackParameter("network", "NULL");
    ev.AddCallbackParameter("placement_id", "p1");
    ev.AddCallbackParameter("version", "1.4.1");
    ev.SetRevenue(0.25, "USD");
    EXPECT_FALSE(sdk.TrackEvent(ev)); // not started: recorded, never answered
    ASSERT_TRUE(sdk.Start(Config()));
    EXPECT_TRUE(sdk.TrackEvent(ev));
    EXPECT_FALSE(sdk.TrackEvent(AttributionEvent("")));
    engine.Step();
    // The event without a token is refused by the return value and still answered through the
    // failure handler. The one tracked before the start has no line here at all.
    EXPECT_EQ(heard, (std::vector<std::string>{"session ok:session tracked/",
                                               "event ok:event tracked/abc123",
                                               "event failed:event token is empty/"}));
    const auto rows = Rows();
    // One row for each call, refused or not: 0 is the early event, 1 the start, 2 the accepted
    // event and 3 the one without a token.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].outcome, "not started");
    EXPECT_EQ(rows[2].call, "track_event");
    EXPECT_EQ(rows[2].args, R"({"token":"abc123","callback_parameters":{"network":"NULL",)"
                            R"("placement_id":"p1","version":"1.4.1"},"revenue":0.25,)"
                            R"("currency":"USD"})");
    EXPECT_EQ(rows[3].outcome, "no event token");
}

TEST_F(AttributionFixture, AFailingTrackerAnswersThroughTheFailureHandlers) {
    sdk.SetFailing(true);
    // Start returns true even though the tracker will refuse the session, so the result only says
    // that the call was taken. The refusal itself comes through the handler after the step.
    ASSERT_TRUE(sdk.Start(Config()));
    sdk.TrackEvent(AttributionEvent("abc123"));
    engine.Step();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"session failed:session refused by the tracker/",
                                        "event failed:event refused by the tracker/abc123"}));
    EXPECT_EQ(Rows()[1].outcome, "event refused");
}

TEST_F(AttributionFixture, AnswersWithoutARecordReachTheHandlersAsNull) {
    sdk.SetAnswersWithoutRecord(true);
    ASSERT_TRUE(sdk.Start(Config()));
    sdk.TrackEvent(AttributionEvent("abc123"));
    engine.Step();
    // Even a success handler can be given null, so handlers have to check the pointer before they
    // read the response.
    EXPECT_EQ(heard, (std::vector<std::string>{"session ok:null", "event ok:null"}));
}

TEST_F(AttributionFixture, AHandlerThatCallsAgainIsAnsweredAtTheNextFrame) {
    AttributionConfig c = Config();
    c.onSessionSuccess = [this](const AttributionResponse*) {
        heard.push_back("session");
        // An event tracked from inside a handler waits for the following step. A handler that
        // tracks again each time therefore cannot keep a single frame from ending.
        sdk.TrackEvent(AttributionEvent("abc123"));
    };
    ASSERT_TRUE(sdk.Start(std::move(c)));
    engine.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"session"});
    engine.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"session", "event ok:event tracked/abc123"}));
}

TEST_F(AttributionFixture, TheAttributionIsToldWhenItChangesOnly) {
    AttributionRecord first;
    first.network = "Organic";
    sdk.SetAttribution(first); // known before the start: told once the session is up
    EXPECT_EQ(sdk.Attribution(), first);
    ASSERT_TRUE(sdk.Start(Config()));
    engine.Step();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"session ok:session tracked/", "attribution:Organic"}));
    // Setting an equal record again leaves neither a row nor a notice, which is why three calls
    // here and one start add up to three rows.
    sdk.SetAttribution(first);
    AttributionRecord second = first;
    second.network = "Campaign";
    sdk.SetAttribution(second);
    // The change is already set but not yet told: the count stays at 2 until the step and then
    // becomes 3.
    EXPECT_EQ(heard.size(), 2u);
    engine.Step();
    EXPECT_EQ(heard.back(), "attribution:Campaign");
    EXPECT_EQ(heard.size(), 3u);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u); // changed, start, changed
    EXPECT_EQ(rows[2].call, "attribution_changed");
    EXPECT_NE(rows[2].args.find(R"("network":"Campaign")"), std::string::npos);
}

// Text that parses as JSON is nested in the row as an object, and other text is kept as a quoted
// string, so the row's arguments stay valid JSON both ways. Only the empty text is refused once
// the SDK has started.
TEST_F(AttributionFixture, AdRevenueKeepsItsSourceAndTheJsonAsJson) {
    EXPECT_FALSE(sdk.TrackAdRevenue("mopub", R"({"revenue":0.5})"));
    ASSERT_TRUE(sdk.Start(Config()));
    EXPECT_TRUE(sdk.TrackAdRevenue("mopub", R"({"revenue":0.5,"currency":"USD"})"));
    EXPECT_TRUE(sdk.TrackAdRevenue("mopub", "not json"));
    EXPECT_FALSE(sdk.TrackAdRevenue("mopub", ""));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].outcome, "not started");
    EXPECT_EQ(rows[2].args, R"({"source":"mopub","json":{"revenue":0.5,"currency":"USD"}})");
    EXPECT_EQ(rows[3].args, R"({"source":"mopub","json":"not json"})");
    EXPECT_EQ(rows[4].outcome, "no JSON");
}

} // namespace
