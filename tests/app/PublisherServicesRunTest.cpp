// A bots' run beside the local publisher services: what the game sent lands in the analytics
// file, the game configuration is fetched once, and no secret reaches the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "engine/net/Json.h"
#include "tools/publisher-services/PublisherServer.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

constexpr const char* kToken = "tok-7f3a9c";
constexpr const char* kTrackerKey = "trk-51e0b2";

// The shipped resources, with a game id, an attribution token and a tracker key set.
fs::path AssetsWithSecrets(const TempDir& dir) {
    const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(source))
        fs::copy_file(entry.path(), assets / entry.path().filename());
    engine::Json settings = engine::Json::parse(ReadFile(assets / "VexSettings.json"));
    settings["VexGameId"] = "minigames-test";
    settings["AdjustAppToken"] = kToken;
    WriteFile(assets / "VexSettings.json", settings.dump(2));
    engine::Json services = engine::Json::parse(ReadFile(assets / "VexServices.json"));
    services["TrackerApiKey"] = kTrackerKey;
    WriteFile(assets / "VexServices.json", services.dump(2));
    return assets;
}

struct EventRow {
    std::string name;
    engine::Json params;
};

std::vector<EventRow> Events(const fs::path& file) {
    std::vector<EventRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select name, params from events order by id", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(
            {reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
             engine::Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

TEST(PublisherServicesRun, LevelEventsReachTheAnalyticsFileAndTheConfigurationIsFetchedOnce) {
    TempDir dir;
    const fs::path assets = AssetsWithSecrets(dir);
    pubsvc::PublisherOptions options;
    options.dataDir = (dir / "pub").string();
    options.gameConfig = R"({"id":"cfg-1","log_vex_impression":true})";
    pubsvc::PublisherServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;

    ProgramRun run{Headless(dir, {"--bots", "--seconds", "40", "--seed", "3", "--log-level",
                                  "debug", "--pref-int", "Vex.Config.LogLevel=3",
                                  "--publisher-services", server.BaseUrl()}),
                   {{"MINIGAMES_ASSETS", assets.string()}}};
    run.timeLimitSeconds = 400;
    const ProgramResult r = RunChild(run);
    server.Stop();
    ASSERT_EQ(r.exitCode, 0) << r.Describe();

    EXPECT_EQ(server.State(pubsvc::kConfigRoute).requests, 1);
    EXPECT_EQ(server.LastConfigRequest().first, "minigames-test");
    EXPECT_NE(r.err.find("Game Config Fetched!"), std::string::npos);
    EXPECT_NE(r.err.find("Id: cfg-1"), std::string::npos);
    EXPECT_NE(r.err.find("Adjust App Token: ****"), std::string::npos);
    for (const char* secret : {kToken, kTrackerKey}) {
        EXPECT_EQ(r.err.find(secret), std::string::npos) << secret;
        EXPECT_EQ(r.out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(ReadFile(dir / "prefs.analytics.sqlite3").find(secret), std::string::npos)
            << secret;
    }

    // Each level starts (status 2, duration 0) and is passed (status 1, the play time) under
    // one progress, counting up by one a level. A label is the active game's code and a level
    // counter: at a pass the won game's own; at a start that of the scene being left, which the
    // pass just advanced (0 for the start-up scene).
    std::vector<EventRow> levels;
    for (EventRow& e : Events(dir / "prefs.analytics.sqlite3"))
        if (e.name == "level_event") levels.push_back(std::move(e));
    ASSERT_GE(levels.size(), 6u) << r.Describe();
    const auto split = [](const engine::Json& params) {
        const std::string label = params["level"].get<std::string>();
        const size_t bar = label.rfind('_');
        EXPECT_NE(bar, std::string::npos) << label;
        return std::make_pair(label.substr(0, bar), std::stoi(label.substr(bar + 1)));
    };
    std::map<std::string, int> passesOf;
    int passes = 0, leftCounter = 0;
    for (size_t i = 0; i + 1 < levels.size(); i += 2) {
        const engine::Json& start = levels[i].params;
        const engine::Json& pass = levels[i + 1].params;
        std::vector<std::string> keys;
        for (const auto& [k, v] : start.items())
            keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"progress", "level", "status", "duration"}));
        EXPECT_EQ(start["status"], 2) << start.dump();
        EXPECT_EQ(start["duration"].get<double>(), 0.0);
        EXPECT_EQ(start["progress"].get<int>(), passes);
        EXPECT_EQ(pass["status"], 1) << pass.dump();
        EXPECT_EQ(pass["progress"], start["progress"]);
        EXPECT_GT(pass["duration"].get<double>(), 0.0);
        EXPECT_LT(pass["duration"].get<double>(), 40.0);
        const auto [startCode, startCounter] = split(start);
        const auto [passCode, passCounter] = split(pass);
        EXPECT_EQ(startCode, passCode) << start.dump() << pass.dump();
        EXPECT_EQ(startCounter, leftCounter) << start.dump();
        EXPECT_EQ(passCounter, passesOf[passCode]) << pass.dump();
        leftCounter = ++passesOf[passCode];
        ++passes;
    }
    EXPECT_GE(passes, 3);
}

} // namespace
} // namespace e2e
