// The consent service's routes on the local publisher services.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tools/publisher-services/PublisherServer.h"

namespace {

using pubsvc::RouteMode;

// Each test gets a running server on a free port, with a data folder deleted afterwards. Tests set
// a route's mode directly on the server object, send real HTTP requests, then read the noted
// counts, queries and bodies back from that object.
class ConsentRoutesTest : public testing::Test {
  protected:
    void SetUp() override { Start({}); }
    void TearDown() override {
        // The server goes first, so that it no longer uses the folder when the folder is deleted.
        _server.reset();
        std::filesystem::remove_all(_folder);
    }
    // Also called from a test body to replace the server made by SetUp with one using other
    // options. The old one is destroyed before the new one starts on the same folder.
    void Start(pubsvc::PublisherOptions options) {
        _server.reset();
        // The process id keeps test processes running side by side out of each other's data.
        _folder = std::filesystem::path(testing::TempDir()) /
                  ("pubsvc_consent_" + std::to_string(getpid()));
        // Port 0 lets the system choose a free port; clients must ask Port() for the real one.
        options.port = 0;
        options.dataDir = _folder.string();
        _server = std::make_unique<pubsvc::PublisherServer>(std::move(options));
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
    }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", _server->Port());
        // Bounds the wait for an answer, so a server that hangs fails the test instead of blocking
        // it.
        client.set_read_timeout(10, 0);
        return client;
    }
    void Mode(const char* route, const std::string& mode) {
        std::string error;
        ASSERT_TRUE(_server->SetMode(route, mode, &error)) << error;
    }
    // Uses EXPECT and an early return because the ASSERT macros need a function returning void. An
    // unparsable body comes back as a discarded value, not an exception, so callers check
    // is_object() first.
    nlohmann::json Consent() const {
        httplib::Result r = Client().Get("/v2/consent?bundle_id=b&idfa=a%20b");
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
        return nlohmann::json::parse(r->body, nullptr, false);
    }

    std::filesystem::path _folder;
    std::unique_ptr<pubsvc::PublisherServer> _server;
};

// Parses each consent mode and describes it back to the same text. A bare "consented" grants both
// kinds, while a suffix narrows it to ads, analytics or none.
TEST(ConsentRouteModes, ReadAndDescribeBack) {
    struct Case {
        const char* text;
        RouteMode::Kind kind;
        bool ads, analytics;
        const char* described;
    };
    const Case cases[] = {
        {"not-applicable", RouteMode::Kind::NotApplicable, true, true, "not-applicable"},
        {"new", RouteMode::Kind::NewUser, true, true, "new"},
        {"consented", RouteMode::Kind::Consented, true, true, "consented"},
        {"consented:ads", RouteMode::Kind::Consented, true, false, "consented:ads"},
        {"consented:analytics", RouteMode::Kind::Consented, false, true, "consented:analytics"},
        {"consented:none", RouteMode::Kind::Consented, false, false, "consented:none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<RouteMode> m = RouteMode::Parse(c.text);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->kind, c.kind);
        // Marks modes that make sense for the consent route alone; SetMode refuses them elsewhere.
        EXPECT_TRUE(m->IsConsentAnswer());
        EXPECT_EQ(m->ads, c.ads);
        EXPECT_EQ(m->analytics, c.analytics);
        EXPECT_EQ(m->Describe(), c.described);
    }
    // The first two give a suffix to modes that take none; the others have an empty or unknown one
    // after "consented:".
    for (const char* bad : {"new:1", "not-applicable:x", "consented:", "consented:both"}) {
        std::string error;
        EXPECT_FALSE(RouteMode::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Sets each mode in turn on one server and checks the whole record. "ok" answers like
// "not-applicable", and a user who has consented still has needs_consent true, told apart from a
// new one by already_consented.
TEST_F(ConsentRoutesTest, EachAnswerModeGivesItsRecord) {
    struct Case {
        const char* mode;
        bool needs, already, ads, analytics, texts;
    };
    const Case cases[] = {
        {"ok", false, false, false, false, false},
        {"not-applicable", false, false, false, false, false},
        {"new", true, false, false, false, true},
        {"consented", true, true, true, true, false},
        {"consented:ads", true, true, true, false, false},
        {"consented:analytics", true, true, false, true, false},
        {"consented:none", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Mode(pubsvc::kConsentRoute, c.mode);
        const nlohmann::json answer = Consent();
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer["needs_consent"], c.needs);
        EXPECT_EQ(answer["already_consented"], c.already);
        EXPECT_EQ(answer["embargoed_country"], false);
        EXPECT_EQ(answer["ads_consent"], c.ads);
        EXPECT_EQ(answer["analytics_consent"], c.analytics);
        // The member must be an object in every mode; it is merely empty when there are no texts
        // to show.
        ASSERT_TRUE(answer["gdpr_text"].is_object());
        EXPECT_EQ(answer["gdpr_text"].size(), c.texts ? 52u : 0u);
        if (c.texts) {
            EXPECT_EQ(answer["gdpr_text"]["lang"], "en");
        }
    }
    // One request for each of the seven cases: changing the mode does not reset the count.
    EXPECT_EQ(_server->State(pubsvc::kConsentRoute).requests, 7);
    // The request sent "a%20b", so the query is noted after decoding.
    EXPECT_EQ(_server->LastQuery(pubsvc::kConsentRoute).at("idfa"), "a b");
}

TEST_F(ConsentRoutesTest, ConsentAnswersBelongToTheConsentRouteOnly) {
    for (const char* route : {pubsvc::kConfigRoute, pubsvc::kImpressionRoute,
                              pubsvc::kSetConsentRoute, pubsvc::kAccessRoute}) {
        std::string error;
        // Refusal must leave a reason naming the consent route, while an ordinary mode is still
        // accepted on the same route.
        EXPECT_FALSE(_server->SetMode(route, "new", &error)) << route;
        EXPECT_NE(error.find("consent route"), std::string::npos) << error;
        EXPECT_TRUE(_server->SetMode(route, "status:500")) << route;
    }
    // The consent routes are not taken for a game-configuration request.
    httplib::Result config = Client().Get("/game-7/AD-ID-1");
    ASSERT_TRUE(config);
    // The 500 set in the loop shows that the configuration route answered. A path of two segments
    // has the same shape as "/v2/consent", so the two could be confused.
    EXPECT_EQ(config->status, 500);
    EXPECT_EQ(_server->State(pubsvc::kConsentRoute).requests, 0);
}

TEST_F(ConsentRoutesTest, TheUploadIsAcknowledgedAndNotedWithItsQuery) {
    httplib::Result r =
        Client().Get("/set_consent?idfa=x&ads_consent=true&analytics_consent=false");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // Compares the whole document, so an extra member would fail too.
    EXPECT_EQ(nlohmann::json::parse(r->body), nlohmann::json({{"acknowledged", true}}));
    const auto q = _server->LastQuery(pubsvc::kSetConsentRoute);
    // Query values are noted as text, not turned into booleans.
    EXPECT_EQ(q.at("ads_consent"), "true");
    EXPECT_EQ(q.at("analytics_consent"), "false");
}

// Each case pairs a body with the expected errorReason; an empty reason stands for acceptance. A
// member of the wrong type counts as missing, so the numeric Name gives "Missing Name".
TEST_F(ConsentRoutesTest, AnAccessRequestNeedsItsFourMembers) {
    const nlohmann::json full = {
        {"Idfa", "id"}, {"Name", "Ann"}, {"Email", "a@b.c"}, {"Message", "Hi"}};
    const std::pair<std::string, std::string> cases[] = {
        {full.dump(), ""},
        {"not json", "The request is not a JSON object"},
        {"[1]", "The request is not a JSON object"},
        {nlohmann::json{{"Idfa", "id"}, {"Name", "Ann"}, {"Email", "a@b.c"}}.dump(),
         "Missing Message"},
        {nlohmann::json{{"Idfa", "id"}, {"Name", 3}, {"Email", "a@b.c"}, {"Message", "Hi"}}.dump(),
         "Missing Name"},
    };
    for (const auto& [body, reason] : cases) {
        SCOPED_TRACE(body);
        httplib::Result r = Client().Post("/access", body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, reason.empty() ? 200 : 400);
        const nlohmann::json answer = nlohmann::json::parse(r->body);
        EXPECT_EQ(answer["success"], reason.empty());
        EXPECT_EQ(answer["errorReason"], reason);
        // The body is noted exactly as sent, even when it is refused.
        EXPECT_EQ(_server->LastBody(pubsvc::kAccessRoute), body);
    }
}

TEST_F(ConsentRoutesTest, FaultModesAndTheBasePathApplyToTheConsentRoutes) {
    pubsvc::PublisherOptions options;
    options.basePath = "/gdpr";
    // Parse returns an optional; dereferencing it is valid because this mode text is a known one.
    options.modes[pubsvc::kConsentRoute] = *RouteMode::Parse("consented:ads");
    // Replaces the server from SetUp: the base path and initial modes are handed over at
    // construction.
    Start(options);
    httplib::Result r = Client().Get("/gdpr/v2/consent");
    ASSERT_TRUE(r);
    EXPECT_EQ(nlohmann::json::parse(r->body)["analytics_consent"], false);
    for (const char* mode : {"html", "malformed", "status:503"}) {
        SCOPED_TRACE(mode);
        Mode(pubsvc::kConsentRoute, mode);
        r = Client().Get("/gdpr/v2/consent");
        ASSERT_TRUE(r);
        // All three faults give a body that is not JSON, which a client has to survive even when
        // the status is 200.
        EXPECT_TRUE(nlohmann::json::parse(r->body, nullptr, false).is_discarded());
    }
    Mode(pubsvc::kConsentRoute, "drop");
    // A false result means that no answer arrived at all; a refusal with status 400 would still be
    // a true one.
    EXPECT_FALSE(Client().Get("/gdpr/v2/consent"));
    Mode(pubsvc::kAccessRoute, "drop");
    EXPECT_FALSE(Client().Post("/gdpr/access", "{}", "application/json"));
}

TEST(ConsentCommandLine, StartsConsentRoutesInTheirModes) {
    pubsvc::PublisherOptions options;
    bool help = false;
    std::string error;
    // Repeated --mode arguments add up, each naming a route before the equals sign and its mode
    // after it.
    ASSERT_TRUE(pubsvc::ParseCommandLine({"--mode", "consent=consented:analytics", "--mode",
                                          "set_consent=status:500", "--mode", "access=drop"},
                                         options, help, error))
        << error;
    // at() throws if a route was left out, so a lost argument fails the test as surely as a wrong
    // mode.
    EXPECT_EQ(options.modes.at(pubsvc::kConsentRoute).Describe(), "consented:analytics");
    EXPECT_EQ(options.modes.at(pubsvc::kSetConsentRoute).Describe(), "status:500");
    EXPECT_EQ(options.modes.at(pubsvc::kAccessRoute).Describe(), "drop");
}

} // namespace
