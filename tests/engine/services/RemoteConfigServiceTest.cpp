/*
 * Drives the remote configuration service through whole fetch cycles, stepping the engine by hand.
 * A document comes from a temporary file or a loopback server; FetchAsync starts the fetch, engine
 * steps deliver its result, and Activate puts the fetched values in force over the defaults. Tests
 * look at the state between these stages, because a value that is fetched but not activated must
 * not be readable yet. Failures are checked through the status, the failure text and the values
 * that stay in force.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/AppInfo.h"
#include "engine/services/OneShotServer.h"
#include "engine/services/RemoteConfig.h"

using namespace engine;

namespace {

// The unnamed stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is returned. Writing to the same name replaces the old text, which the cache
// test relies on.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

class RemoteConfigServiceTest : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{}};
    // Ownership passes to the engine, and tests keep only the reference.
    RemoteConfigService& Make(std::string source) {
        return engine.AddSystem(
            std::make_unique<RemoteConfigService>(RemoteConfigSettings{std::move(source)}));
    }
    // The offline switch is set through a static call and would otherwise carry over from one test
    // into the next.
    void TearDown() override { AppInfo::Reset(); }
};

TEST_F(RemoteConfigServiceTest, NothingCanBeReadBeforeItIsSetUp) {
    auto& s = Make("");
    std::string error;
    EXPECT_FALSE(s.GetValue("k", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(RemoteConfigService::Current(), &s);
    // Defaults alone make values readable, with no fetch. From then on an unknown key gives an
    // empty string instead of a failure.
    s.SetDefaults({{"k", "v"}});
    EXPECT_EQ(s.GetValue("k"), "v");
    EXPECT_EQ(s.GetValue("other"), "");
}

TEST_F(RemoteConfigServiceTest, AFileFetchCompletesAtTheEndOfTheFrameAndWaitsForActivation) {
    const std::string path =
        WriteFile("remote_ok.json",
                  R"({"n": 7, "f": 1.5, "b": true, "s": "text", "nothing": null, "list": [1, 2]})");
    auto& s = Make(path);
    // "n" is also in the document and "kept" is not, which shows that fetched values win and that
    // missing keys fall back to their default.
    s.SetDefaults({{"n", "1"}, {"kept", "d"}});
    int completions = 0;
    s.FetchAsync(0, [&] { ++completions; });
    EXPECT_EQ(completions, 0); // never inside the call
    EXPECT_TRUE(s.FetchInFlight());
    engine.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Success);
    EXPECT_EQ(s.GetValue("n"), "1"); // fetched, not yet active
    // The result tells whether new values came into force, so a second call without another fetch
    // returns false.
    EXPECT_TRUE(s.Activate());
    EXPECT_FALSE(s.Activate()); // nothing new
    // Every value is read as text: numbers and booleans are printed, null becomes an empty string,
    // and a list becomes JSON without spaces.
    EXPECT_EQ(s.GetValue("n"), "7");
    EXPECT_EQ(s.GetValue("f"), "1.5");
    EXPECT_EQ(s.GetValue("b"), "true");
    EXPECT_EQ(s.GetValue("s"), "text");
    EXPECT_EQ(s.GetValue("nothing"), "");
    EXPECT_EQ(s.GetValue("list"), "[1,2]");
    EXPECT_EQ(s.GetValue("kept"), "d");
}

struct FailCase {
    const char* name;
    std::string content; // empty: no file at all
    bool offline;
};

class RemoteFetchFailures : public RemoteConfigServiceTest,
                            public ::testing::WithParamInterface<FailCase> {};

TEST_P(RemoteFetchFailures, AreReportedWithAReason) {
    const FailCase& c = GetParam();
    std::string path = ::testing::TempDir() + "remote_missing.json";
    // Clears a leftover from an earlier run, so that the "missing" case really has no file.
    std::filesystem::remove(path);
    if (!c.content.empty()) path = WriteFile(std::string(c.name) + ".json", c.content);
    auto& s = Make(path);
    AppInfo::SetOffline(c.offline);
    bool done = false;
    s.FetchAsync(0, [&] { done = true; });
    engine.Step();
    ASSERT_TRUE(done);
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_EQ(s.Info().lastFetchFailureReason, RemoteFetchFailureReason::Error);
    EXPECT_FALSE(s.Info().failureText.empty());
    EXPECT_FALSE(s.Activate());
}

// "broken" stops in the middle of a value, and "array" is valid JSON whose top level is not an
// object. "offline" has a good document, so only the offline switch can make it fail.
INSTANTIATE_TEST_SUITE_P(Services, RemoteFetchFailures,
                         ::testing::Values(FailCase{"missing", "", false},
                                           FailCase{"broken", "{\"a\": ", false},
                                           FailCase{"array", "[1, 2]", false},
                                           FailCase{"offline", R"({"a": 1})", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigDocument, BrokenJsonIsNamedByItsPositionNotByTheParsersText) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\": 1,\n  \"b\" 2}", "not valid JSON at line 2, column 7"},
        {"{\"a\": ", "not valid JSON: it ends early (line 1)"},
        {"{\"a\": 1}}", "not valid JSON at line 1, column 9"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(RemoteConfigService::ParseDocument(text, &error));
        EXPECT_EQ(error, reason) << text;
    }
}

TEST_F(RemoteConfigServiceTest, WithoutASourceEveryFetchFails) {
    auto& s = Make("");
    s.FetchAsync(0, nullptr);
    engine.Step();
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Failure);
    // Ready even though the fetch failed and no defaults were set.
    EXPECT_TRUE(s.IsReady());
}

TEST_F(RemoteConfigServiceTest, ARecentFetchIsAnsweredFromItsCache) {
    const std::string path = WriteFile("remote_cache.json", R"({"v": "first"})");
    auto& s = Make(path);
    s.FetchAsync(0, nullptr);
    engine.Step();
    s.Activate();
    WriteFile("remote_cache.json", R"({"v": "second"})");
    engine.RunFrames(60); // one second later
    // The earlier fetch is one second old, well within 3600, so the changed file is not read. The
    // fetch still reports success, but there is nothing new to activate.
    s.FetchAsync(3600, nullptr);
    engine.Step();
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Success);
    EXPECT_FALSE(s.Activate());
    EXPECT_EQ(s.GetValue("v"), "first");
    s.FetchAsync(0, nullptr); // an expiration of zero always goes to the source
    engine.Step();
    EXPECT_TRUE(s.Activate());
    EXPECT_EQ(s.GetValue("v"), "second");
}

TEST_F(RemoteConfigServiceTest, AFetchWhileOneRunsJoinsIt) {
    const std::string path = WriteFile("remote_join.json", R"({"v": 1})");
    auto& s = Make(path);
    int calls = 0;
    s.FetchAsync(0, [&] { ++calls; });
    s.FetchAsync(0, [&] { ++calls; });
    engine.Step();
    EXPECT_EQ(calls, 2);
    // A further step shows that the second request was joined to the first and not queued as a
    // fetch of its own.
    engine.Step();
    EXPECT_EQ(calls, 2);
}

TEST_F(RemoteConfigServiceTest, AnAddressThatDoesNotAnswerFails) {
    // Fetching from an address needs this system in the engine; the file tests do without it.
    engine.AddSystem(std::make_unique<HttpClient>());
    // Counts on nothing listening on port 1 of the loopback address.
    auto& s = Make("http://127.0.0.1:1/remote.json");
    bool done = false;
    s.FetchAsync(0, [&] { done = true; });
    OneShotServer::StepUntil(engine, [&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Failure);
    EXPECT_NE(s.Info().failureText.find("request failed"), std::string::npos);
}

TEST_F(RemoteConfigServiceTest, AnAddressAnsweringAnObjectIsFetched) {
    OneShotServer server(200, R"({"initial_game_count": 6, "game_order": "Rs,Me"})");
    engine.AddSystem(std::make_unique<HttpClient>());
    auto& s = Make(server.Url("/remote.json"));
    bool done = false;
    s.FetchAsync(0, [&] { done = true; });
    OneShotServer::StepUntil(engine, [&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Success);
    ASSERT_TRUE(s.Activate());
    EXPECT_EQ(s.GetValue("initial_game_count"), "6");
    EXPECT_EQ(s.GetValue("game_order"), "Rs,Me");
    // Comparing the whole list also proves that the fetch made exactly one request.
    EXPECT_EQ(server.RequestLines(), std::vector<std::string>{"GET /remote.json HTTP/1.1"});
}

TEST_F(RemoteConfigServiceTest, AnAddressAnsweringAnErrorCodeFails) {
    // The body is a valid empty object, so the status code alone has to cause the failure.
    OneShotServer server(503, "{}");
    engine.AddSystem(std::make_unique<HttpClient>());
    auto& s = Make(server.Url("/remote.json"));
    bool done = false;
    s.FetchAsync(0, [&] { done = true; });
    OneShotServer::StepUntil(engine, [&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Failure);
}

// The outer object counts as a level too: a depth of 63 gives 64 levels, the deepest accepted, and
// 64 gives 65.
std::string DeepDocument(int depth) {
    return R"({"initial_game_count": 3, "deep": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

// The document has one key more than asked for, because initial_game_count is always there: 9999
// makes 10000.
std::string ManyKeysDocument(int keys) {
    std::string text = R"({"initial_game_count": 3)";
    for (int i = 0; i < keys; ++i)
        text += ",\"key" + std::to_string(i) + "\": " + std::to_string(i);
    return text + "}";
}

struct BoundCase {
    const char* name;
    std::string document;
    const char* reason; // empty: accepted
};

class RemoteDocumentBounds : public RemoteConfigServiceTest,
                             public ::testing::WithParamInterface<BoundCase> {};

// Each document is served by a file and by an address; a refused one leaves what was in force.
TEST_P(RemoteDocumentBounds, ARefusedDocumentLogsOneLineAndKeepsTheValuesInForce) {
    const BoundCase& c = GetParam();
    OneShotServer server(200, c.document);
    engine.AddSystem(std::make_unique<HttpClient>());
    // Both passes use the same engine, and each adds its own service to it.
    for (const std::string& source :
         {WriteFile(std::string("bounds_") + c.name + ".json", c.document),
          server.Url("/remote.json")}) {
        SCOPED_TRACE(source);
        auto& s = Make(source);
        // The default is 5 and the documents say 3, so this one value tells whether a document
        // took effect.
        s.SetDefaults({{"initial_game_count", "5"}});
        // Created anew in each pass, so lines logged for the file are not counted for the address.
        LogCapture log;
        bool done = false;
        s.FetchAsync(0, [&] { done = true; });
        OneShotServer::StepUntil(engine, [&] { return done; });
        ASSERT_TRUE(done);
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Success) << s.Info().failureText;
            EXPECT_TRUE(s.Activate());
            EXPECT_EQ(s.GetValue("initial_game_count"), "3");
            continue;
        }
        EXPECT_EQ(s.Info().lastFetchStatus, RemoteFetchStatus::Failure);
        EXPECT_NE(s.Info().failureText.find(c.reason), std::string::npos) << s.Info().failureText;
        EXPECT_FALSE(s.Activate());
        EXPECT_EQ(s.GetValue("initial_game_count"), "5");
        // Exactly one matching line is wanted: a refusal must neither go unlogged nor be logged
        // twice.
        size_t lines = 0;
        for (const LogLine& l : log.Lines())
            lines += l.text.find("remote configuration") != std::string::npos;
        EXPECT_EQ(lines, 1u);
    }
}

// The accepted cases sit right on a limit and their neighbours one past it. The 320000 keys break
// the key limit as well, yet the expected reason names the bytes, so size has to be checked first.
INSTANTIATE_TEST_SUITE_P(
    Services, RemoteDocumentBounds,
    ::testing::Values(BoundCase{"deep64", DeepDocument(63), ""},
                      BoundCase{"deep65", DeepDocument(64), "nested deeper than 64 levels"},
                      BoundCase{"deep50000", DeepDocument(50000), "nested deeper than 64 levels"},
                      BoundCase{"keys10000", ManyKeysDocument(9999), ""},
                      BoundCase{"keys10001", ManyKeysDocument(10000), "more than 10000 keys"},
                      // Past the byte bound: a file is not read on, a body not buffered on.
                      BoundCase{"keys320000", ManyKeysDocument(320000), "1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
