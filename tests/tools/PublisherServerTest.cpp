/*
 * Runs the publisher server inside the test process and talks to it over HTTP, as a game client or
 * a control script would. Each test starts a server on a free port, optionally puts a route into a
 * fault mode, sends requests, and compares the answers with the server's own counters and stored
 * impressions. Modes belong to a route and last until changed, so tests that loop over modes set
 * one before each group of requests. Impression records are also read back from the SQLite file
 * itself.
 */
#include "tools/publisher-services/PublisherServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using pubsvc::kImpressionFields;

// The routes that the fault tests loop over, as the modes must act alike on a GET and a POST.
const char* const kRoutes[] = {pubsvc::kConfigRoute, pubsvc::kImpressionRoute};

// Every member of an impression record, each value naming its member.
std::string FullRecord(const std::string& impressionId = "imp-1") {
    // Ordered, so members keep the order in which they were added. The dumped text is the same on
    // each call and can be compared with a stored body.
    nlohmann::ordered_json record;
    for (const char* field : kImpressionFields)
        record[field] = std::string(field) + "-value";
    // Replaces the generated values where a test looks for a particular one.
    record["EventType"] = "Online";
    record["ImpressionId"] = impressionId;
    record["PublisherRevenue"] = "0.0125";
    return record.dump();
}

// The addresses this process listens on at `port`.
std::vector<std::string> ListeningAddresses(int port) {
    // Walks the process's open descriptors through Linux's /proc, since the server does not hand
    // out its socket.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        int listening = 0;
        socklen_t length = sizeof listening;
        sockaddr_in local{};
        socklen_t localLength = sizeof local;
        // The tests run left to right: getsockname must fill the address before its family and
        // port are read. Descriptors that are no sockets fail at getsockopt and are skipped.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != port)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
        found.push_back(text);
    }
    return found;
}

// Keeps one server and one data folder per test. SetUp only prepares the folder, so each test
// calls Start itself, with options of its own where needed.
class PublisherServerTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests apart, even when several processes run at
        // once.
        _folder = std::filesystem::path(testing::TempDir()) /
                  ("pubsvc_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // Clears what an interrupted run may have left, since the tests count stored rows from
        // zero.
        std::filesystem::remove_all(_folder);
    }
    void TearDown() override {
        // Destroying the server first releases its database before the folder is removed.
        _server.reset();
        std::filesystem::remove_all(_folder);
    }

    // The port and folder given by the caller are overwritten, so a test cannot collide with a
    // busy port or write elsewhere.
    void Start(pubsvc::PublisherOptions options = {}) {
        options.port = 0;
        options.dataDir = _folder.string();
        _server = std::make_unique<pubsvc::PublisherServer>(std::move(options));
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
    }

    httplib::Client Client(double readTimeoutSeconds = 10) const {
        httplib::Client client("127.0.0.1", _server->Port());
        // Splits the time into whole seconds and microseconds, as the setter wants: 0.05 s becomes
        // 0 and 50000.
        const auto micros = static_cast<time_t>(readTimeoutSeconds * 1e6);
        client.set_read_timeout(micros / 1000000, micros % 1000000);
        return client;
    }

    // One request to a route, whatever its method.
    httplib::Result Call(const std::string& route, double readTimeoutSeconds = 10,
                         const std::string& body = FullRecord()) const {
        // The client is local to the call, but the result owns its response and stays valid after
        // it.
        httplib::Client client = Client(readTimeoutSeconds);
        if (route == pubsvc::kConfigRoute) return client.Get("/game-7/AD-ID-1");
        return client.Post("/analytics/impression", body, "application/json");
    }

    // Through the control routes, as a script would.
    httplib::Result Control(const std::string& route, const std::string& mode,
                            const std::string& body = "") const {
        // The mode is encoded because canned bodies hold braces, quotes and colons; the route
        // names need no encoding.
        return Client().Post("/_control/mode?route=" + route +
                                 "&mode=" + httplib::detail::encode_query_param(mode),
                             body, "text/plain");
    }
    // Stops at the first failure, because requests made under the wrong mode would give misleading
    // results later.
    void SetMode(const std::string& route, const std::string& mode) {
        httplib::Result result = Control(route, mode);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    std::filesystem::path _folder;
    std::unique_ptr<pubsvc::PublisherServer> _server;
};

// Any game and advertising id are accepted, an empty id included, and both are noted in decoded
// form: "my%20game" becomes "my game".
TEST_F(PublisherServerTest, ServesTheRecordForAnyGameAndAdvertisingId) {
    Start();
    const std::pair<std::string, std::pair<std::string, std::string>> cases[] = {
        {"/game-7/AD-ID-1", {"game-7", "AD-ID-1"}},
        {"/game-7/", {"game-7", ""}}, // a device without an advertising id
        {"/my%20game/00000000-0000", {"my game", "00000000-0000"}},
    };
    // The expected members in the order of the answer; adding one to the default record means
    // adding it here in the same place.
    const std::vector<std::string> members = {"id",
                                              "ios_bundle",
                                              "android_bundle",
                                              "vex_sdk_log_level",
                                              "delay_first_interstitial",
                                              "delay_between_interstitials",
                                              "amount_of_games_between_interstitials",
                                              "delay_interstitial_after_rewarded",
                                              "force_log_level",
                                              "force_ad_conditions",
                                              "use_sr_debugger",
                                              "log_custom_network_events",
                                              "log_network_load",
                                              "log_vex_impression",
                                              "vex_impression_event_cache"};
    for (const auto& [path, ids] : cases) {
        SCOPED_TRACE(path);
        httplib::Result result = Client().Get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        // An ordered document keeps the order of the body, so the comparison of names checks order
        // as well as presence.
        const auto record = nlohmann::ordered_json::parse(result->body);
        std::vector<std::string> names;
        for (const auto& item : record.items())
            names.push_back(item.key());
        EXPECT_EQ(names, members);
        EXPECT_TRUE(record["vex_sdk_log_level"].is_number_integer());
        EXPECT_EQ(record["log_vex_impression"], true);
        EXPECT_EQ(_server->LastConfigRequest(), ids);
    }
    // One request for each of the three paths.
    EXPECT_EQ(_server->State(pubsvc::kConfigRoute).requests, 3);
}

// A supplied document is sent back byte for byte, without being checked or completed. The base
// path applies to both routes, and BaseUrl() includes it.
TEST_F(PublisherServerTest, ServesTheDocumentItWasGivenUnderItsBasePath) {
    pubsvc::PublisherOptions options;
    options.gameConfig = R"({"id":"from-file","force_log_level":true,"vex_sdk_log_level":3})";
    options.basePath = "/pub/v1";
    Start(options);
    httplib::Result result = Client().Get("/pub/v1/game/idfa");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, options.gameConfig);
    EXPECT_EQ(_server->BaseUrl(),
              "http://127.0.0.1:" + std::to_string(_server->Port()) + "/pub/v1");

    result = Client().Post("/pub/v1/analytics/impression", FullRecord(), "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // Neither path starts with the full base path, the second sharing just its first segment, so
    // both are unknown.
    for (const char* outside : {"/game/idfa", "/pub/game/idfa"}) {
        result = Client().Get(outside);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << outside;
    }
    // One record came in through the prefixed route, and it alone is stored.
    EXPECT_EQ(_server->Store().Rows().size(), 1u);
}

// Sends a complete and a partial record, then checks them twice: in the file through a separate
// SQLite connection, and through the store's own Rows().
TEST_F(PublisherServerTest, KeepsEachImpressionInItsOwnSqliteFile) {
    Start();
    const std::string full = FullRecord("imp-full");
    const std::string partial = R"({"EventType":"Offline","ImpressionId":"imp-part"})";
    for (const std::string& body : {full, partial}) {
        httplib::Result result = Call(pubsvc::kImpressionRoute, 10, body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(nlohmann::json::parse(result->body).value("status", ""), "ok");
    }

    // Read back through a connection of our own: the rows are in the file, not just in memory.
    const std::string path = (_folder / pubsvc::ImpressionStore::kFileName).string();
    EXPECT_EQ(_server->Store().Path(), path);
    sqlite3* db = nullptr;
    // Read-only, so the check cannot create a missing file and hide the failure.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT received_at, EventType, ImpressionId, PublisherRevenue, "
                                 "NetworkPlacementId, body FROM impressions ORDER BY id",
                                 -1, &select, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // SQLite returns a null pointer for NULL, which must not reach std::string's constructor; the
    // word "NULL" stands in for it.
    auto text = [&](int column) {
        const auto* value = sqlite3_column_text(select, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("NULL");
    };
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    // The time differs on each run, so just its length is compared: 24 characters, down to
    // milliseconds and the Z.
    EXPECT_EQ(text(0).size(), std::string("2026-01-31T12:00:00.250Z").size());
    EXPECT_EQ(text(1), "Online");
    EXPECT_EQ(text(2), "imp-full");
    EXPECT_EQ(text(3), "0.0125");
    EXPECT_EQ(text(4), "NetworkPlacementId-value");
    // The whole body is stored as received, beside the columns taken from it.
    EXPECT_EQ(text(5), full);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(text(1), "Offline");
    EXPECT_EQ(text(2), "imp-part");
    EXPECT_EQ(text(3), "NULL"); // absent, which a client should never send, shows as NULL
    EXPECT_EQ(text(5), partial);
    // No third row: each request left exactly one.
    EXPECT_EQ(sqlite3_step(select), SQLITE_DONE);
    // The statement has to be finalized before the close, as sqlite3_close refuses while one is
    // open.
    sqlite3_finalize(select);
    sqlite3_close(db);

    const auto rows = _server->Store().Rows();
    ASSERT_EQ(rows.size(), 2u);
    // fields follows the order of kImpressionFields, so the same index gives both the value and
    // its name.
    for (size_t i = 0; i < kImpressionFields.size(); ++i)
        EXPECT_TRUE(rows[0].fields[i].has_value()) << kImpressionFields[i];
    EXPECT_EQ(rows[0].fields[0], "APIKey-value");
    // An absent member is an empty optional, distinct from an empty string.
    EXPECT_FALSE(rows[1].fields[0].has_value());
}

// A record must be a JSON object whose members are strings. The bodies run through no text, no
// JSON, other JSON types, then a number, a null and an object as a member's value.
TEST_F(PublisherServerTest, RefusesABodyThatIsNoRecord) {
    Start();
    for (const char* body : {"", "not json", "[1,2]", "\"text\"", R"({"EventType":1})",
                             R"({"ImpressionId":null})", R"({"Currency":{"code":"EUR"}})"}) {
        SCOPED_TRACE(body);
        httplib::Result result = Call(pubsvc::kImpressionRoute, 10, body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_TRUE(nlohmann::json::parse(result->body).contains("error"));
    }
    // A refused body leaves nothing behind in the store.
    EXPECT_TRUE(_server->Store().Rows().empty());
}

// Puts each route through each mode that gives a fixed answer. The answer comes from the mode
// alone, so both routes must give the same one.
TEST_F(PublisherServerTest, CannedAnswersOnEveryRoute) {
    Start();
    struct Case {
        const char* mode;
        int status;
        const char* contentType;
        const char* body; // nullptr: not checked
    };
    const Case cases[] = {
        {"status:404", 404, "text/plain", "HTTP 404\n"},
        {"status:500", 500, "text/plain", "HTTP 500\n"},
        {"status:201", 201, "text/plain", "HTTP 201\n"},
        {"status:204", 204, nullptr, ""},
        {R"(body:{"id":"canned","force_log_level":"yes"})", 200, "application/json",
         R"({"id":"canned","force_log_level":"yes"})"},
        {"malformed", 200, "application/json", nullptr},
        {"html", 200, "text/html", nullptr},
    };
    for (const char* route : kRoutes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(route) + " " + c.mode);
            SetMode(route, c.mode);
            httplib::Result result = Call(route);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, c.status);
            // Null marks what is not checked: a 204 has no content to give a type, and the wording
            // of faulty bodies is free.
            if (c.contentType) {
                EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
            }
            if (c.body) {
                EXPECT_EQ(result->body, c.body);
            }
            // Wrapping one side in std::string compares the characters; two plain pointers would
            // compare addresses.
            if (c.mode == std::string("malformed")) {
                EXPECT_TRUE(nlohmann::json::parse(result->body, nullptr, false).is_discarded());
            }
            if (c.mode == std::string("html")) {
                // Searching backwards from position 0 can match only at the start, so this asks
                // whether the body begins with the doctype.
                EXPECT_EQ(result->body.rfind("<!DOCTYPE html>", 0), 0u);
            }
        }
    }
    // Only the normal answer keeps a record.
    EXPECT_TRUE(_server->Store().Rows().empty());
}

TEST_F(PublisherServerTest, DroppedConnectionGetsNoAnswerAndTheServerCarriesOn) {
    Start();
    for (const char* route : kRoutes) {
        SCOPED_TRACE(route);
        SetMode(route, "drop");
        httplib::Result dropped = Call(route);
        ASSERT_FALSE(dropped);
        // A read error means that the connection was made and the request sent, but it ended
        // before any answer came.
        EXPECT_EQ(dropped.error(), httplib::Error::Read);
        SetMode(route, "ok");
        httplib::Result next = Call(route);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->status, 200);
    }
    // Of the two impressions sent, the dropped one was not stored and the later normal one was.
    EXPECT_EQ(_server->Store().Rows().size(), 1u);
}

// "fail:2" answers 500 twice and then normally; a second number replaces the 500, as in
// "fail:1:503". A count of 0 fails nothing.
TEST_F(PublisherServerTest, FailsTheGivenNumberOfTimesThenAnswers) {
    Start();
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"fail:2", {500, 500, 200, 200}},
        {"fail:1:503", {503, 200}},
        {"fail:0", {200}},
    };
    // Counts the impressions answered normally; failed ones must not reach the store. It comes to
    // 2 + 1 + 1 = 4.
    size_t stored = 0;
    for (const char* route : kRoutes) {
        for (const auto& [mode, statuses] : cases) {
            SCOPED_TRACE(std::string(route) + " " + mode);
            SetMode(route, mode);
            for (int expected : statuses) {
                httplib::Result result = Call(route);
                ASSERT_TRUE(result);
                EXPECT_EQ(result->status, expected);
                if (route == std::string(pubsvc::kImpressionRoute) && expected == 200) ++stored;
            }
            // The used-up mode is not turned back into "ok": it stays as a count of 0 with its
            // status, such as "fail:0:500".
            EXPECT_EQ(_server->State(route).mode.rfind("fail:0:", 0), 0u);
        }
    }
    EXPECT_EQ(_server->Store().Rows().size(), stored);
}

// The same 0.3 s delay is met by a client that waits 10 s and by one that gives up after 0.05 s.
TEST_F(PublisherServerTest, SlowModeDelaysTheNormalAnswer) {
    Start();
    for (const char* route : kRoutes) {
        SCOPED_TRACE(route);
        SetMode(route, "slow:0.3");
        httplib::Result patient = Call(route, 10);
        ASSERT_TRUE(patient);
        EXPECT_EQ(patient->status, 200);
        httplib::Result impatient = Call(route, 0.05);
        ASSERT_FALSE(impatient);
        EXPECT_EQ(impatient.error(), httplib::Error::Read);
    }
    // Only the first row is checked, since it is a matter of timing whether the second impression,
    // whose client left early, is stored by now.
    const auto rows = _server->Store().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].body, FullRecord());
}

// Ending the server must wake a request that is still being delayed and answer it with 503, not
// wait out its 600 s.
TEST_F(PublisherServerTest, StoppingEndsASlowAnswerAtOnce) {
    Start();
    SetMode(pubsvc::kConfigRoute, "slow:600");
    // Holds an error until the thread replaces it, so a call that never completes cannot pass for
    // an answer.
    httplib::Result result{nullptr, httplib::Error::Unknown};
    // The client's 900 s outlast the delay, so it is the stop that ends the wait and not a
    // timeout.
    std::thread waiting([&] { result = Call(pubsvc::kConfigRoute, 900); });
    // The request is counted on arrival, before its delay, so a nonzero count shows that Stop()
    // will meet it in progress.
    while (_server->State(pubsvc::kConfigRoute).requests == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _server->Stop();
    // The thread writes result, so it must have finished before the result is read here.
    waiting.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503);
}

// Covers the control routes as a script sees them: refusals, a canned body, the state document and
// a reset.
TEST_F(PublisherServerTest, ControlRoutesSetShowAndResetModes) {
    Start();
    httplib::Result bad = Control("survey", "ok");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    bad = Control(pubsvc::kConfigRoute, "teapot");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // A refused mode leaves the earlier one in force.
    EXPECT_EQ(_server->State(pubsvc::kConfigRoute).mode, "ok");

    // A body with characters a query would mangle comes in the request body.
    const std::string canned = R"({"id":"a&b = c?","vex_sdk_log_level":1})";
    // The bare mode "body" takes its content from the request; the state then shows both joined,
    // as if "body:" had been given with the text.
    httplib::Result set = Control(pubsvc::kConfigRoute, "body", canned);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    httplib::Result answer = Call(pubsvc::kConfigRoute);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, canned);
    SetMode(pubsvc::kImpressionRoute, "fail:3:502");

    httplib::Result state = Client().Get("/_control/state");
    ASSERT_TRUE(state);
    const auto shown = nlohmann::json::parse(state->body);
    EXPECT_EQ(shown["config"]["mode"], "body:" + canned);
    // Control requests and refused changes are not counted, so one call to the route gives 1.
    EXPECT_EQ(shown["config"]["requests"], 1);
    EXPECT_EQ(shown["config"]["lastGameId"], "game-7");
    EXPECT_EQ(shown["config"]["lastIdfa"], "AD-ID-1");
    EXPECT_EQ(shown["impression"]["mode"], "fail:3:502");

    httplib::Result reset = Client().Post("/_control/reset", "", "text/plain");
    ASSERT_TRUE(reset);
    // The reset answers with the new state, which saves a second request and shows counters and
    // modes cleared together.
    const auto after = nlohmann::json::parse(reset->body);
    for (const char* route : kRoutes) {
        EXPECT_EQ(after[route]["mode"], "ok") << route;
        EXPECT_EQ(after[route]["requests"], 0) << route;
    }
}

// Modes given in the options hold from the first request, without any control call. The failing
// count runs down as usual: one 500, then 200.
TEST_F(PublisherServerTest, StartsInTheModesItWasGiven) {
    pubsvc::PublisherOptions options;
    options.modes[pubsvc::kImpressionRoute] = *pubsvc::RouteMode::Parse("fail:1:500");
    options.modes[pubsvc::kConfigRoute] = *pubsvc::RouteMode::Parse("html");
    Start(options);
    EXPECT_EQ(Call(pubsvc::kImpressionRoute)->status, 500);
    EXPECT_EQ(Call(pubsvc::kImpressionRoute)->status, 200);
    EXPECT_EQ(Call(pubsvc::kConfigRoute)->get_header_value("Content-Type"), "text/html");
}

TEST_F(PublisherServerTest, ListensOnLoopbackOnFreePortsAndReportsABusyOne) {
    Start();
    pubsvc::PublisherOptions second;
    // Inside the first server's folder, so TearDown removes it too, yet separate, so the two
    // servers keep different databases.
    second.dataDir = (_folder / "second").string();
    pubsvc::PublisherServer other(second);
    std::string error;
    ASSERT_TRUE(other.Start(error)) << error;
    EXPECT_GT(_server->Port(), 0);
    EXPECT_GT(other.Port(), 0);
    EXPECT_NE(other.Port(), _server->Port());
    // Exactly one listener and on loopback, so the port is not reachable from other machines.
    EXPECT_EQ(ListeningAddresses(_server->Port()), std::vector<std::string>{"127.0.0.1"});

    pubsvc::PublisherOptions clash = second;
    // Asks for the port the first server holds, so starting must fail with a message naming it.
    clash.port = _server->Port();
    pubsvc::PublisherServer busy(clash);
    EXPECT_FALSE(busy.Start(error));
    EXPECT_NE(error.find(std::to_string(clash.port)), std::string::npos) << error;
    // A server that did not start reports port 0, never the one it was refused.
    EXPECT_EQ(busy.Port(), 0);
    // The first server still answers.
    EXPECT_EQ(Call(pubsvc::kConfigRoute)->status, 200);
}

} // namespace
