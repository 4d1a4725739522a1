/*
 * Drives the HTTP client against a loopback server and checks what a request reports on success,
 * failure, time-out, refusal and cancellation. A request handle is polled: Get or Post starts a
 * transfer, pumping moves it on, and the handle then holds the response. The first tests pump the
 * client themselves through Await, while the engine tests register the client as an engine system
 * and let frames do the pumping, with routines waiting on requests. ActiveCount is the recurring
 * check that a finished, refused or dropped request leaves no transfer behind. The offline test
 * changes state shared through AppInfo and must put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestServer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"
#include "engine/net/Json.h"
#include "engine/platform/AppInfo.h"

using namespace engine;
using nettest::Await;

namespace {

struct Points {
    std::string name;
    int points = 0;
};
// The listed names become the JSON member names, in this order: Points{"cy", 1} is written as
// {"name":"cy","points":1}, which a later test compares as text.
MG_JSON_RECORD(Points, name, points)

class HttpTest : public ::testing::Test {
  protected:
    // The server outlives the client, so the client's sockets close first.
    nettest::TestServer server;
    HttpClient client;
};

// One row of expectations. A failing status keeps its code and body and adds an error text, so
// code and succeeded are checked separately.
struct AnswerCase {
    const char* path;
    long code;
    const char* body;
    const char* error;
    bool succeeded;
};

TEST_F(HttpTest, ReportsCodeBodyAndErrorTextOfAnswers) {
    const AnswerCase cases[] = {
        {"/ok", 200, "hello", "", true},
        {"/created", 201, "", "", true},
        {"/missing", 404, "not here", "HTTP 404", false},
        {"/broken", 500, "", "HTTP 500", false},
        {"/redirect", 200, "hello", "", true}, // followed on the same scheme
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest req = client.Get(server.Url(c.path));
        // Nothing has pumped the client yet, so the request cannot be complete, however quick the
        // server is.
        EXPECT_FALSE(req.IsDone());
        // The response is returned by reference, so keep the request alive for as long as the
        // reference is read.
        const HttpResponse& r = Await(client, req);
        ASSERT_TRUE(req.IsDone());
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.Succeeded(), c.succeeded);
    }
    // The handles from the loop are gone by now; a count above zero would mean the client still
    // held a finished transfer.
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpTest, SlowAnswerPastTheTimeOutFailsWithoutCode) {
    auto start = std::chrono::steady_clock::now();
    // The limit of 0.3 seconds is far below the 3 seconds for which the server holds this answer,
    // so only the time-out can end the request.
    HttpRequest req = client.Get(server.Url("/slow"), {}, 0.3);
    const HttpResponse& r = Await(client, req);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(req.IsDone());
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    EXPECT_FALSE(r.Succeeded());
    // The lower bound leaves a little slack for timer rounding. The upper bound stays under the
    // server's 3 seconds, so waiting for the late answer would fail here.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 2.0);
}

TEST_F(HttpTest, RefusedConnectionFailsWithTheTransportError) {
    HttpRequest req = client.Get("http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/");
    const HttpResponse& r = Await(client, req);
    ASSERT_TRUE(req.IsDone());
    EXPECT_EQ(r.code, 0);
    // The wording comes from the transport layer, so the test asks only that there is some text.
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.Succeeded());
}

TEST_F(HttpTest, BodyThatIsNotJsonFailsToReadCleanly) {
    // Both transfers are started before either is awaited. Pumping for the first also advances the
    // second, whose wait may then return at once.
    HttpRequest good = client.Get(server.Url("/record"));
    HttpRequest bad = client.Get(server.Url("/notjson"));
    Await(client, good);
    Await(client, bad);
    ASSERT_TRUE(good.Response().Succeeded());
    // The transport succeeds even though the body is not JSON; the failure belongs to FromJson,
    // which reports it through its own error string.
    ASSERT_TRUE(bad.Response().Succeeded());

    std::string error;
    auto record = FromJson<Points>(good.Response().body, &error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_EQ(record->name, "ann");
    EXPECT_EQ(record->points, 7);
    EXPECT_FALSE(FromJson<Points>(bad.Response().body, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
    // Large enough that a stalled "Expect: 100-continue" round would show.
    std::string big(200 * 1024, 'x');
    const std::string json = ToJson(Points{"bo", 4});
    const std::vector<std::string> bodies = {json, big, ""};
    for (const auto& body : bodies) {
        HttpRequest req = client.Post(server.Url("/echo"), body,
                                      {{"Content-Type", "application/json"}, {"X-Key", "k1"}});
        // The shorter limit of 3 seconds makes a stalled upload show up as a failed assertion,
        // since Await then returns a response that has not succeeded.
        const HttpResponse& r = Await(client, req, 3);
        ASSERT_TRUE(r.Succeeded()) << r.error;
        EXPECT_EQ(r.body, body);
    }
    // Each request was awaited before the next was sent, so the server's log has the same order as
    // the bodies.
    auto received = server.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, json);
    // Gives a marker for a missing header, so that absent and empty values fail with different
    // messages.
    auto header = [&](const char* name) {
        auto it = received[0].headers.find(name);
        return it == received[0].headers.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("Content-Type"), "application/json");
    EXPECT_EQ(header("X-Key"), "k1");
    EXPECT_EQ(received[1].body.size(), big.size());
}

TEST_F(HttpTest, RefusesUnsafeRequestsBeforeSendingAnything) {
    // Each row breaks one header rule: CR LF in the value, a lone line feed in the value, a space
    // in the name, a colon in the name, and an empty name. The URL is valid throughout, so only
    // the header can cause the refusal.
    const std::vector<std::pair<std::string, HttpHeaders>> cases = {
        {server.Url("/ok"), {{"X-A", "1\r\nX-Injected: 2"}}},
        {server.Url("/ok"), {{"X-A", "line\nbreak"}}},
        {server.Url("/ok"), {{"Bad Name", "v"}}},
        {server.Url("/ok"), {{"X-A:", "v"}}},
        {server.Url("/ok"), {{"", "v"}}},
    };
    for (const auto& [url, headers] : cases) {
        HttpRequest req = client.Get(url, headers);
        // The request must be complete on return from Get, without a single Pump.
        EXPECT_TRUE(req.IsDone());
        EXPECT_NE(req.Response().error.find("invalid HTTP header"), std::string::npos);
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(HttpTest, OnlyWebSchemesAreFetchedAlsoAfterARedirect) {
    // The first address is refused as given. The second starts as plain HTTP and is answered with
    // a redirect to a file address, so the scheme has to be checked again for the redirect target.
    for (std::string url : {std::string("file:///etc/hostname"), server.Url("/redirect-file")}) {
        SCOPED_TRACE(url);
        HttpRequest req = client.Get(url);
        const HttpResponse& r = Await(client, req);
        ASSERT_TRUE(req.IsDone());
        EXPECT_FALSE(r.Succeeded());
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpTest, DroppingARequestMidTransferRemovesAndFreesIt) {
    // Held by pointer so that the moved-from handle can be destroyed at a chosen point, while the
    // transfer it started is still running.
    auto req = std::make_unique<HttpRequest>(client.Get(server.Url("/slow")));
    // At least 40 ms of pumping gets the transfer under way, well before the 3 seconds after which
    // the server would answer.
    for (int i = 0; i < 20; ++i) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A moved handle still owns the same transfer.
    HttpRequest moved = std::move(*req);
    // A handle without a transfer counts as done, so code that polls a moved-from handle does not
    // wait forever.
    EXPECT_TRUE(req->IsDone());
    EXPECT_FALSE(moved.IsDone());
    // Destroying the emptied handle must not cancel the transfer, which now belongs to the other
    // one.
    req.reset();
    EXPECT_EQ(client.ActiveCount(), 1u);
    // Assigning an empty handle drops the last owner. The count must fall at once, and the Pump
    // below must cope with the removed transfer.
    moved = HttpRequest();
    EXPECT_EQ(client.ActiveCount(), 0u);
    client.Pump();

    // The client still works afterwards.
    HttpRequest after = client.Get(server.Url("/ok"));
    EXPECT_EQ(Await(client, after).body, "hello");
}

struct CapCase {
    const char* path;
    std::size_t cap;
    bool succeeds;
};

TEST_F(HttpTest, AnswersOverTheBodyCapFailAsTooLargeWithoutBufferingThem) {
    const CapCase cases[] = {
        {"/ok", 5, true},  // "hello" exactly fits
        {"/ok", 4, false}, // one byte over
        {"/endless", 64 * 1024, false},
        {"/endless", HttpClient::kDefaultMaxBodyBytes, false},
        {"/huge", HttpClient::kDefaultMaxBodyBytes, false}, // refused by its declared length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        // The 5 second time-out only bounds a hang; the exact error text checked below shows that
        // the cap ended the transfer.
        HttpRequest req = client.Get(server.Url(c.path), {}, 5, c.cap);
        const HttpResponse& r = Await(client, req, 5);
        ASSERT_TRUE(req.IsDone());
        EXPECT_EQ(r.Succeeded(), c.succeeds) << r.error;
        if (c.succeeds) continue;
        EXPECT_EQ(r.error, "HTTP answer too large: more than " + std::to_string(c.cap) + " bytes");
        // An answer cut off by the cap reports neither its status code nor a partial body.
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.body.empty());
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpTest, WhileTheDeviceIsOfflineRequestsFailWithoutReachingTheNetwork) {
    // Started and pumped while online, so going offline has to end a transfer that is already
    // active, besides refusing new ones.
    HttpRequest running = client.Get(server.Url("/slow"));
    client.Pump();
    AppInfo::SetOffline(true);
    HttpRequest fresh = client.Post(server.Url("/echo"), "x");
    EXPECT_TRUE(fresh.IsDone()); // at once, as on a phone without network
    client.Pump();
    EXPECT_TRUE(running.IsDone()); // the connection went with the network
    for (const HttpRequest* req : {&fresh, &running}) {
        EXPECT_EQ(req->Response().error, "no internet connection: the device is offline");
        EXPECT_EQ(req->Response().code, 0);
    }
    EXPECT_EQ(client.ActiveCount(), 0u);

    // Any reachable state ends the offline mode; the same client must then serve requests again.
    AppInfo::SetReachability(Reachability::ViaCarrier);
    HttpRequest back = client.Get(server.Url("/ok"));
    EXPECT_EQ(Await(client, back).body, "hello");
    for (const auto& r : server.Received())
        EXPECT_NE(r.path, "/echo");
    // The setting outlives this fixture, so it is reset for later tests. The test uses only EXPECT
    // checks, because a failed ASSERT would return before this line.
    AppInfo::Reset();
}

// The handle is declared outside the block, so the client is destroyed first and has to complete
// the request itself; otherwise a poller would wait forever.
TEST(HttpClientLifetime, RequestsOutlivingTheirClientCompleteWithAnError) {
    nettest::TestServer server;
    HttpRequest req;
    {
        HttpClient client;
        req = client.Get(server.Url("/slow"));
        client.Pump();
    }
    EXPECT_TRUE(req.IsDone());
    EXPECT_EQ(req.Response().code, 0);
    EXPECT_FALSE(req.Response().error.empty());
}

// Zero, negative and non-finite values fall back to 10 seconds, ordinary values pass unchanged,
// and huge ones are cut to 86400 seconds, which is one day.
TEST(HttpClientTimeout, AlwaysSetAndBounded) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {
        {0, 10},    {-1, 10}, {std::nan(""), 10}, {inf, 10}, {-inf, 10},
        {0.3, 0.3}, {3, 3},   {1e12, 86400},
    };
    for (auto [given, used] : cases)
        EXPECT_DOUBLE_EQ(HttpClient::EffectiveTimeout(given), used);
}

// Encoding works byte by byte: the two UTF-8 bytes C3 A9 give two escapes, and a space becomes
// %20, not a plus sign. The NUL case passes its length because a plain literal would end at the
// NUL.
TEST(HttpPercentEncode, KeepsOnlyUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},     {"Az09-._~", "Az09-._~"}, {"a b/c?d&e=f", "a%20b%2Fc%3Fd%26e%3Df"},
        {"%", "%25"}, {"\xC3\xA9", "%C3%A9"},   {std::string("\0", 1), "%00"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Http::PercentEncode(in), out);
}

// ---- through the engine ----

TEST(HttpWithoutClient, CompletesAtOnceWithAClearError) {
    // No engine exists yet at this point; the second half repeats the check with an engine that
    // has no client. Both must give the same error without trying the address.
    HttpRequest noEngine = Http::Get("http://127.0.0.1:1/");
    EXPECT_TRUE(noEngine.IsDone());
    EXPECT_EQ(noEngine.Response().error, "no HTTP client is registered in the engine");

    Engine engine{EngineConfig{}};
    HttpRequest noClient = Http::Post("http://127.0.0.1:1/", "x");
    EXPECT_TRUE(noClient.IsDone());
    EXPECT_EQ(noClient.Response().error, "no HTTP client is registered in the engine");
    Http::Pump(); // nothing to pump, no harm
}

class HttpEngineTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the engine and the client it owns go before the
    // server. The client reference is valid only while the engine lives.
    nettest::TestServer server;
    Engine engine{EngineConfig{}};
    HttpClient& client = engine.AddSystem(std::make_unique<HttpClient>());
    SceneObject& host = SceneObject::Create("host");

    // Frames run on the virtual clock; the network needs a little real time between them.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        // The sleep makes 5000 frames last at least 5 seconds of real time, whatever the virtual
        // clock shows.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more so that a condition met by the last step still counts.
        return done();
    }
};

TEST_F(HttpEngineTest, RoutineAwaitsRequestsAndResumesOnTheMainThread) {
    HttpResponse got, posted;
    int64_t resumedFrame = -1;
    bool finished = false;
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine. It
    // therefore stays a named local that outlasts each resumption.
    auto fetch = [&]() -> Routine {
        auto req = Http::Get(server.Url("/record"));
        co_await req;
        got = req.Response();
        resumedFrame = Time::FrameCount();
        // Awaiting a temporary keeps it alive and yields its answer. (g++ 12 mishandles
        // aggregate temporaries inside a co_await expression, so they are built first.)
        HttpHeaders headers{{"Content-Type", "application/json"}};
        std::string body = ToJson(Points{"cy", 1});
        posted = co_await Http::Post(server.Url("/echo"), body, headers);
        finished = true;
    };
    host.StartRoutine(fetch());
    // One transfer is active before any frame has run: StartRoutine runs the body up to its first
    // wait.
    EXPECT_EQ(client.ActiveCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return finished; }));
    EXPECT_GT(resumedFrame, 0);
    EXPECT_EQ(got.code, 200);
    EXPECT_EQ(FromJson<Points>(got.body)->points, 7);
    EXPECT_TRUE(posted.Succeeded()) << posted.error;
    EXPECT_EQ(posted.body, R"({"name":"cy","points":1})");
    EXPECT_EQ(client.ActiveCount(), 0u);
}

// Covers both ways a waiting routine can own its request: as a local variable, and as a temporary
// kept inside the await expression.
TEST_F(HttpEngineTest, StoppingTheRoutineEarlyReleasesItsRequest) {
    bool resumed = false;
    auto wait = [&]() -> Routine {
        auto req = Http::Get(server.Url("/slow"));
        co_await req;
        resumed = true;
    };
    auto waitTemporary = [&]() -> Routine {
        co_await Http::Get(server.Url("/slow"));
        resumed = true;
    };
    host.StartRoutine(wait());
    host.StartRoutine(waitTemporary());
    engine.RunFrames(3); // the answers are not due yet
    EXPECT_EQ(client.ActiveCount(), 2u);
    host.Destroy();
    // The count is read only after this step, which leaves the engine a frame to carry out the
    // destruction.
    engine.Step();
    EXPECT_EQ(client.ActiveCount(), 0u);
    // Further frames give a wrongly kept routine the chance to resume and set the flag.
    engine.RunFrames(5);
    EXPECT_FALSE(resumed);
}

TEST_F(HttpEngineTest, ReplacingAnAwaitedRequestKeepsTheWaitValid) {
    // A retry: the member is replaced while a routine waits on the request it held.
    HttpRequest held;
    HttpResponse first;
    int64_t resumedFrame = -1;
    auto wait = [&]() -> Routine {
        held = Http::Get(server.Url("/slow"));
        first = co_await held;
        resumedFrame = Time::FrameCount();
    };
    host.StartRoutine(wait());
    engine.RunFrames(2);
    held = Http::Get(server.Url("/ok")); // drops, and so aborts, the awaited transfer
    // One transfer, not two: the dropped one is gone and only the replacement remains.
    EXPECT_EQ(client.ActiveCount(), 1u);
    engine.RunFrames(1);
    // Two frames ran before the replacement and one after it, so the routine resumes in the very
    // next frame, the third.
    EXPECT_EQ(resumedFrame, 3);
    // The wait stays bound to the request it began with, so it yields that request's error and not
    // the answer of the replacement.
    EXPECT_EQ(first.error, "HTTP request dropped before its answer arrived");
    engine.RunFrames(10);
    EXPECT_TRUE(held.Response().Succeeded()) << held.Response().error;
    EXPECT_EQ(held.Response().body, "hello");
}

} // namespace
