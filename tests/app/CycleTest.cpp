// Whole runs of the program with every game's bot playing: the shell's cycle as a new player
// sees it, a scene given at start, and runs repeated to the byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ExpectedCycle.h"
#include "app/ProgramRunner.h"
#include "tools/publisher-services/PublisherServer.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

// Time enough for the five first games' bots, the two-second celebrations and the unlock
// panel, with room for a missed level along the way.
constexpr const char* kCycleSeconds = "60";

TEST(ExpectedCycle, FollowsTheFirstTwoCheckpointsOfANewPlayer) {
    struct Row {
        int gameIndex;
        const char *active, *owned, *lastlyAsked;
    } rows[] = {
        {0, "Bm", "Me,Rs,Mm,50,Bm", ""},
        {4, "50", "Me,Rs,Mm,50,Bm", ""},
        {5, "Lq", "Me,Rs,Mm,50,Bm,Lq", "Lo"}, // Lq taken from (Lq, Lo)
        {6, "Me", "Me,Rs,Mm,50,Bm,Lq", "Lo"},
        {10, "Aa", "Me,Rs,Mm,50,Bm,Lq,Aa", "Fq"}, // Aa taken from (Aa, Fq)
        {11, "Me", "Me,Rs,Mm,50,Bm,Lq,Aa", "Fq"},
        {15, "Bf", "Me,Rs,Mm,50,Bm,Lq,Aa,Bf", "B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gameIndex);
        const CycleState s = ExpectedAt(row.gameIndex).back();
        EXPECT_EQ(s.active, row.active);
        EXPECT_EQ(s.owned, row.owned);
        EXPECT_EQ(s.lastlyAsked, row.lastlyAsked);
        EXPECT_EQ(s.checkpointNo, row.gameIndex / 5);
        EXPECT_EQ(s.checkpointProgress, row.gameIndex % 5);
    }
    // While the first offer is open, the pass is counted and the choice not yet made.
    const auto open = ExpectedAt(5);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].owned, "Me,Rs,Mm,50,Bm");
    EXPECT_EQ(open[0].active, "Bm");
    EXPECT_EQ(
        open[0].levels,
        (std::map<std::string, int>{
            {"ArrowDuel", 1}, {"MatchMemory", 1}, {"RollerPaint", 1}, {"Mars", 1}, {"5050", 1}}));
    // A scene played first counts as a pass but leaves the cycle's order alone.
    const CycleState extra = ExpectedAt(1, "FlowLines").at(0);
    EXPECT_EQ(extra.active, "Bm");
    EXPECT_EQ(extra.levels, (std::map<std::string, int>{{"FlowLines", 1}}));
    EXPECT_EQ(ExpectedAt(5, "FlowLines").back().active, "Lq");
}

TEST(ProgramCycle, BotsPlayTheFiveFirstGamesAndTakeTheFirstOfferedGame) {
    TempDir dir;
    ProgramRun run{Headless(dir, {"--bots", "--seconds", kCycleSeconds})};
    run.timeLimitSeconds = 500; // the longest run of all; a loaded machine may be slow
    const ProgramResult r = RunChild(run);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    const nlohmann::json dump = r.Dump();
    EXPECT_TRUE(OnTheCycle(dump)) << r.Describe();
    // Past the first offer, answered with its first game.
    const CycleState s = FromDump(dump);
    EXPECT_GE(s.gameIndex, 5) << r.Describe();
    EXPECT_EQ(s.owned.rfind("Me,Rs,Mm,50,Bm,Lq", 0), 0u) << s.owned;
    for (const char* scene : {"ArrowDuel", "MatchMemory", "RollerPaint", "Mars", "5050"})
        EXPECT_GE(s.levels.count(scene) ? s.levels.at(scene) : 0, 1) << scene;
    EXPECT_GE(s.checkpointNo, 1);
}

TEST(ProgramCycle, ASceneGivenAtStartIsPlayedFirstThenTheStoredCycleGoesOn) {
    TempDir dir;
    const ProgramResult r =
        RunChild({Headless(dir, {"--bots", "--scene", "FlowLines", "--seconds", "30"})});
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    const nlohmann::json dump = r.Dump();
    EXPECT_TRUE(OnTheCycle(dump, "FlowLines")) << r.Describe();
    // The given scene and at least the cycle's first game were played.
    EXPECT_GE(FromDump(dump).gameIndex, 2) << r.Describe();
}

// Headless, only the screenshot frames are drawn; a run drawing every frame (as a window does)
// must keep the same store and the same screenshots.
TEST(ProgramCycle, TheSameSeedAndFlagsGiveTheSameStoreAndTheSameFrames) {
    TempDir a, b, every;
    auto run = [](const TempDir& dir, bool drawEveryFrame = false) {
        std::vector<std::string> args = {"--bots",    "--seed", "7",
                                         "--seconds", "12",     "--screenshot-every",
                                         "90",        "--out",  (dir / "frames").string()};
        if (drawEveryFrame) args.push_back("--draw-every-frame");
        return ProgramRun{Headless(dir, args)};
    };
    const auto r = RunChildren({run(a), run(b), run(every, true)});
    for (const ProgramResult& one : r)
        ASSERT_EQ(one.exitCode, 0) << one.Describe();
    ASSERT_TRUE(r[0].Dump().is_object()) << r[0].out;
    EXPECT_EQ(r[0].Dump(), r[1].Dump());
    EXPECT_EQ(r[0].Dump(), r[2].Dump()) << "drawing every frame changed the store";
    EXPECT_GE(FromDump(r[0].Dump()).gameIndex, 1) << "a level was played";

    auto frames = [](const TempDir& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "frames"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto names = frames(a);
    ASSERT_EQ(names, frames(b));
    ASSERT_EQ(names, frames(every));
    EXPECT_EQ(names.size(), 8u); // frames 90, 180, ... 720
    for (const std::string& name : names) {
        const std::string bytes = ReadFile(a / ("frames/" + name));
        EXPECT_EQ(bytes.rfind("\x89PNG", 0), 0u) << name;
        EXPECT_TRUE(bytes == ReadFile(b / ("frames/" + name))) << name << " differs";
        EXPECT_TRUE(bytes == ReadFile(every / ("frames/" + name)))
            << name << " differs when every frame is drawn";
    }
}

// A new player's whole way with the bots: every checkpoint's offer taken until all eighteen games
// are owned, each of them won at least once. It is also the soak's short form: no error line,
// and memory reported as the levels go by. (A level the bots cannot win is skipped after a
// minute, which the expected cycle does not model, so the order is checked by the shorter runs.)
TEST(ProgramCycle, AFreshStoreIsPlayedThroughEveryUnlockUntilAllEighteenAreOwnedAndWon) {
    TempDir dir;
    // Beside the publisher's services, so every exchange of the SDK really happens.
    pubsvc::PublisherOptions options;
    options.dataDir = (dir / "pub").string();
    pubsvc::PublisherServer services(options);
    std::string error;
    ASSERT_TRUE(services.Start(error)) << error;
    ProgramRun run{
        Headless(dir, {"--bots", "--seed", "5", "--stop-at-level", "72", "--report-every-levels",
                       "24", "--seconds", "600", "--publisher-services", services.BaseUrl()})};
    run.timeLimitSeconds = 900;
    const ProgramResult r = RunChild(run);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.Describe();
    for (const char* line :
         {"level 24, resident memory ", "level 48, resident memory ", "level 72, resident memory "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    const CycleState s = FromDump(r.Dump());
    for (const auto& [code, scene] : Catalogue()) {
        EXPECT_NE(("," + s.owned + ",").find("," + code + ","), std::string::npos) << code;
        EXPECT_GE(s.levels.count(scene) ? s.levels.at(scene) : 0, 1) << scene << " never won";
    }
}

} // namespace
} // namespace e2e
