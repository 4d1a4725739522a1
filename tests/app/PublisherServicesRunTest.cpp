// A bots' run beside the local publisher services: what the game sent lands in the analytics
// file, the game configuration is fetched once, and no secret reaches the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "engine/net/Json.h"
#include "engine/render/Image.h"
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
    fs::copy(source, assets, fs::copy_options::recursive);
    engine::Json settings = engine::Json::parse(ReadFile(assets / "VexSettings.json"));
    settings["VexGameId"] = "minigames-test";
    settings["AdjustAppToken"] = kToken;
    WriteFile(assets / "VexSettings.json", settings.dump(2));
    engine::Json services = engine::Json::parse(ReadFile(assets / "VexServices.json"));
    services["TrackerApiKey"] = kTrackerKey;
    WriteFile(assets / "VexServices.json", services.dump(2));
    return assets;
}

struct CallRow {
    double at;
    std::string call;
    engine::Json args;
};

// The ad-mediation stand-in's calls, in order.
std::vector<CallRow> MediationCalls(const fs::path& file) {
    std::vector<CallRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select run_time, call, args from mediation where outcome = '' order by id",
                       -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(
            {sqlite3_column_double(st, 0),
             reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
             engine::Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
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

// About thirty levels of bots with the shipped house-ad units: the level events, the one
// configuration fetch, the ads under their rules, and the impression records.
TEST(PublisherServicesRun, LevelEventsAdsAndImpressionsOfThirtyLevels) {
    TempDir dir;
    const fs::path assets = AssetsWithSecrets(dir);
    pubsvc::PublisherOptions options;
    options.dataDir = (dir / "pub").string();
    options.gameConfig = R"({"id":"cfg-1","log_vex_impression":true})";
    pubsvc::PublisherServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;

    const std::string seconds = "160";
    ProgramRun run{Headless(dir, {"--bots", "--bot-skip-every", "7", "--seconds", seconds, "--seed",
                                  "3", "--log-level", "debug", "--pref-int",
                                  "Vex.Config.LogLevel=3", "--publisher-services", server.BaseUrl(),
                                  "--screenshot-every", "8940", "--out", (dir / "shots").string()}),
                   {{"MINIGAMES_ASSETS", assets.string()}}};
    run.timeLimitSeconds = 600;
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
    // A level skipped through a rewarded video has a start and no pass; the skip advances the
    // game's counter like a pass.
    std::map<std::string, int> passesOf;
    int passes = 0, progress = 0, leftCounter = 0, skips = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const engine::Json& start = levels[i].params;
        std::vector<std::string> keys;
        for (const auto& [k, v] : start.items())
            keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"progress", "level", "status", "duration"}));
        ASSERT_EQ(start["status"], 2) << start.dump();
        EXPECT_EQ(start["duration"].get<double>(), 0.0);
        EXPECT_EQ(start["progress"].get<int>(), progress);
        const auto [code, startCounter] = split(start);
        EXPECT_EQ(startCounter, leftCounter) << start.dump();
        ++progress;
        if (i + 1 == levels.size()) break; // the level playing when the run ended
        const engine::Json& next = levels[i + 1].params;
        if (next["status"] == 2) { // skipped
            ++skips;
            leftCounter = ++passesOf[code];
            continue;
        }
        ++i;
        EXPECT_EQ(next["status"], 1) << next.dump();
        EXPECT_EQ(next["progress"], start["progress"]);
        EXPECT_GT(next["duration"].get<double>(), 0.0);
        EXPECT_LT(next["duration"].get<double>(), 40.0);
        const auto [passCode, passCounter] = split(next);
        EXPECT_EQ(passCode, code) << start.dump() << next.dump();
        EXPECT_EQ(passCounter, passesOf[code]) << next.dump();
        leftCounter = ++passesOf[code];
        ++passes;
    }
    EXPECT_GE(progress, 26) << "about thirty levels";
    EXPECT_GE(passes, 20);
    EXPECT_GE(skips, 1) << "a level skipped through a rewarded video";

    // Interstitials only where the display rule allows them: none in the first 30 s of a fresh
    // install, 30 s apart (no game counts played), none within 5 s of an earned reward.
    std::vector<double> interstitials, rewards;
    for (const CallRow& c : MediationCalls(dir / "prefs.analytics.sqlite3")) {
        if (c.call == "show_interstitial") interstitials.push_back(c.at);
        if (c.call == "close" && c.args.value("reward", false)) rewards.push_back(c.at);
    }
    ASSERT_GE(interstitials.size(), 2u);
    EXPECT_GE(interstitials[0], 30.0);
    for (size_t i = 1; i < interstitials.size(); ++i)
        EXPECT_GE(interstitials[i] - interstitials[i - 1], 30.0) << i;
    ASSERT_GE(rewards.size(), 1u);
    for (double shown : interstitials)
        for (double reward : rewards)
            EXPECT_FALSE(shown > reward && shown - reward < 5.0) << shown << " after " << reward;

    // Every impression (banner, interstitial, rewarded) posted to the tracking service.
    const std::vector<pubsvc::ImpressionRow> posted = server.Store().Rows();
    std::set<std::string> formats;
    for (const pubsvc::ImpressionRow& row : posted) {
        EXPECT_EQ(row.fields[1].value_or(""), "Online");
        formats.insert(row.fields[16].value_or(""));
    }
    EXPECT_EQ(formats, (std::set<std::string>{"Banner", "Fullscreen", "Rewarded Video"}));

    // The banner band lies across the bottom of the screen, the game above it.
    std::vector<fs::path> shots;
    for (const auto& e : fs::directory_iterator(dir / "shots"))
        shots.push_back(e.path());
    ASSERT_FALSE(shots.empty());
    const std::optional<engine::Image> frame = engine::Image::LoadPNG(shots.front().string());
    ASSERT_TRUE(frame && frame->Height() > 0);
    const engine::Color32 band = frame->At(2, frame->Height() - 2);
    const engine::Color32 shipped = engine::Color32::From(engine::Color{0.11f, 0.13f, 0.2f, 1});
    for (auto [got, want] :
         {std::pair{band.r, shipped.r}, {band.g, shipped.g}, {band.b, shipped.b}})
        EXPECT_NEAR(got, want, 2);
}

} // namespace
} // namespace e2e
