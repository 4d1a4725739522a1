// The program's command line, seen from outside: exit statuses, messages, the store's dump and
// the values written into it before the first frame.
#include <gtest/gtest.h>

#include <csignal>

#include "app/ExpectedCycle.h"
#include "app/Options.h"
#include "app/ProgramRunner.h"
#include "engine/core/Version.h"

namespace e2e {
namespace {

bool Has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST(ProgramFlags, VersionAndHelpPrintAndExitZero) {
    // Results are read by the position of their run: 0 is the version, 1 the help.
    auto r = RunChildren({{{"--version"}}, {{"--help"}}});
    EXPECT_EQ(r[0].exitCode, 0) << r[0].Describe();
    EXPECT_EQ(r[0].out, std::string(MG_PRODUCT_NAME) + " " + MG_VERSION + "\n");
    EXPECT_EQ(r[1].exitCode, 0) << r[1].Describe();
    // Compared whole, so the help has to reach standard output with nothing before or after it.
    EXPECT_EQ(r[1].out, app::Usage());
    // Every flag the program knows is listed.
    for (const char* flag :
         {"--headless", "--seconds", "--dump-prefs", "--pref-string", "--bots", "--scene",
          "--remote-config", "--screenshot-every", "--draw-every-frame"})
        EXPECT_TRUE(Has(r[1].out, flag)) << flag;
}

// A command line the program must refuse and the message it must give, without the "minigames: "
// prefix that the tests add.
struct BadLine {
    std::vector<std::string> args;
    std::string message;
};

TEST(ProgramFlags, AnUnknownFlagOrABadValueExitsTwoWithTheMessageAndTheUsage) {
    // The line with `--help` shows that a bad value elsewhere wins: it exits 2 and prints nothing
    // to standard output, where the help would go. In the last two lines the word after the option
    // is itself a flag, so the message is about a missing value.
    const std::vector<BadLine> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--frames", "12x"}, "bad value for --frames: '12x'"},
        {{"--headless", "--seconds"}, "option --seconds needs a number of seconds"},
        {{"--pref-int", "level=1.5"}, "bad value for --pref-int: 'level=1.5'"},
        {{"--pref-float", "=2"}, "bad value for --pref-float: '=2' (KEY=VALUE)"},
        {{"--log-level", "loud"}, "bad value for --log-level: 'loud'"},
        {{"--help", "--screen", "9x9"}, "bad value for --screen: '9x9'"},
        // A flag where a value should be is a missing value, not the value.
        {{"--prefs", "--seed", "3"}, "option --prefs needs a file path"},
        {{"--headless", "--seed", "--bots"}, "option --seed needs a number"},
    };
    std::vector<ProgramRun> runs;
    for (const BadLine& c : cases)
        runs.push_back({c.args});
    const auto results = RunChildren(runs);
    // Results and cases share their index, so the runs must be added in the order of the cases.
    for (size_t i = 0; i < cases.size(); ++i) {
        const ProgramResult& r = results[i];
        SCOPED_TRACE(cases[i].args.back());
        EXPECT_EQ(r.exitCode, 2) << r.Describe();
        EXPECT_TRUE(Has(r.err, "minigames: " + cases[i].message)) << r.err;
        EXPECT_TRUE(Has(r.err, app::Usage())) << r.err;
        // Errors and the usage belong on standard error; a script reading standard output gets
        // nothing from a refused run.
        EXPECT_EQ(r.out, "");
    }
}

// Values that only the program can judge (a scene name, a file), each with its own message.
std::vector<BadLine> ValuesJudgedAtStart(const TempDir& dir) {
    // Nothing here creates the two files in `dir`, so both paths are missing. The messages repeat
    // the full path, which is why the cases are built from the directory of the calling test.
    return {
        {{"--headless", "--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
        {{"--headless", "--input", (dir / "none.txt").string()},
         "input file '" + (dir / "none.txt").string() + "': cannot read"},
        {{"--headless", "--remote-config", (dir / "none.json").string()},
         "remote configuration file '" + (dir / "none.json").string() + "' does not exist"},
    };
}

TEST(ProgramFlags, AValueJudgedAtStartExitsTwoWithItsMessage) {
    TempDir dir;
    const auto cases = ValuesJudgedAtStart(dir);
    std::vector<ProgramRun> runs;
    for (const BadLine& c : cases)
        runs.push_back({c.args, {}, dir.Path()});
    const auto results = RunChildren(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].message);
        // The same status as for a line the parser refuses, although these lines are well formed.
        EXPECT_EQ(results[i].exitCode, 2) << results[i].Describe();
        EXPECT_TRUE(Has(results[i].err, "minigames: " + cases[i].message)) << results[i].err;
    }
}

TEST(ProgramFlags, AValueJudgedAtStartIsNamedAloneWithoutTheUsage) {
    TempDir dir;
    const auto cases = ValuesJudgedAtStart(dir);
    std::vector<ProgramRun> runs;
    for (const BadLine& c : cases)
        runs.push_back({c.args, {}, dir.Path()});
    const auto results = RunChildren(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        // The counterpart of the unknown flag test, which demands the full usage: here the line
        // itself was understood, so a one-line hint to `--help` replaces it.
        EXPECT_FALSE(Has(results[i].err, app::Usage())) << cases[i].message;
        EXPECT_TRUE(Has(results[i].err, "Run 'minigames --help' to see the options."))
            << results[i].err;
    }
}

TEST(ProgramFlags, WithoutFramesOrSecondsAHeadlessRunGoesOnUntilStopped) {
    TempDir dir;
    ProgramRun run{Headless(dir, {})};
    // Running into this limit is the expected result, so the test takes about eight seconds
    // whenever it passes.
    run.timeLimitSeconds = 8;
    const ProgramResult r = RunChild(run);
    EXPECT_TRUE(r.timedOut) << r.Describe();
    // SIGKILL cannot be caught, so the program has no chance to end in order and write its dump.
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_EQ(r.out, ""); // killed before its dump
}

TEST(ProgramFlags, WithoutADisplayAWindowedRunSaysSoOnceAndRunsHeadless) {
    TempDir dir;
    // No display to open: neither an X nor a Wayland one, and no video driver asked for.
    ProgramRun run{{"--frames", "400", "--screen", "180x320", "--prefs",
                    (dir / "prefs.sqlite3").string(), "--dump-prefs"},
                   {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                   dir.Path()};
    // Only a guard against a hang; unlike the test above, this run has to end by itself.
    run.timeLimitSeconds = 60;
    const ProgramResult r = RunChild(run);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    const std::string line = "no display found; running headless instead";
    const size_t at = r.err.find(line);
    EXPECT_NE(at, std::string::npos) << r.err;
    // If the line was missing, `at` is npos and `at + 1` wraps to 0. The search then starts at the
    // beginning and finds nothing, so only the check above fails.
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "said once";
    // Headless frames are virtual: 400 of them end the run although no window ever opened.
    EXPECT_TRUE(r.Dump().is_object()) << r.out;
}

TEST(ProgramFlags, AFreshStoreHoldsTheFirstRunValuesOnceTheStartUpSceneHandsOver) {
    // Two directories, because a run in the directory of the other would find its store and no
    // longer be a first run.
    TempDir before, after;
    auto run = [](const TempDir& dir, const char* seconds) {
        return ProgramRun{Headless(dir, {"--seconds", seconds})};
    };
    // The two times lie on either side of the hand-over: at 4.9 seconds the start-up scene still
    // runs, at 6 it has ended.
    auto r = RunChildren({run(before, "4.9"), run(after, "6")});
    // Checked for both runs before either dump is read.
    for (const ProgramResult& one : r)
        ASSERT_EQ(one.exitCode, 0) << one.Describe();

    const nlohmann::json early = r[0].Dump();
    ASSERT_TRUE(early.is_object()) << r[0].out;
    EXPECT_FALSE(early.contains("active_game_code")) << early; // still in the start-up scene

    const nlohmann::json dump = r[1].Dump();
    ASSERT_TRUE(dump.is_object()) << r[1].out;
    EXPECT_EQ(dump["active_game_code"], "Bm");
    EXPECT_EQ(dump["unlocked_games"], "Me,Rs,Mm,50,Bm");
    // Nothing was passed yet, and the remote orders stay closed to this version.
    EXPECT_EQ(Describe(FromDump(dump)), Describe(ExpectedAt(0).at(0)));
    // `FromDump` reads an absent key as 0 or empty, so the comparison above cannot tell a stored
    // default from a key never written. This loop can.
    for (const char* key : {"game_index", "checkpoint_progress", "checkpoint_no",
                            "lastly_asked_game", "level_order", "unlock_order", "admRights"})
        EXPECT_FALSE(dump.contains(key)) << key;
}

TEST(ProgramFlags, ValuesWrittenBeforeTheFirstFrameAreDumpedAndKept) {
    TempDir dir;
    // Quotes and the backslash need escaping in the JSON dump, the two bytes after "caf" are one
    // UTF-8 letter, and the equals sign must stay in the value because only the first one ends the
    // key.
    const std::string text = "say \"hi\" \\ caf\xc3\xa9 = 100%";
    // `e2e_count` is given twice, -42 and then 43, with other keys between, and `e2e_empty` has
    // nothing after its equals sign, which is a valid empty text.
    ProgramRun first{
        Headless(dir, {"--frames", "2", "--pref-int", "e2e_count=-42", "--pref-int", "e2e_other=7",
                       "--pref-float", "e2e_ratio=0.25", "--pref-string", "e2e_text=" + text,
                       "--pref-int", "e2e_count=43", "--pref-string", "e2e_empty="})};
    const ProgramResult r1 = RunChild(first);
    ASSERT_EQ(r1.exitCode, 0) << r1.Describe();
    // Same directory but no `--pref` flags, so whatever this run dumps of these keys comes from
    // the store the first run left.
    const ProgramResult r2 = RunChild({Headless(dir, {"--frames", "2"})});
    ASSERT_EQ(r2.exitCode, 0) << r2.Describe();

    // Both dumps go through the same checks: the first shows the values were written, the second
    // that they were kept.
    for (const ProgramResult* r : {&r1, &r2}) {
        const nlohmann::json dump = r->Dump();
        ASSERT_TRUE(dump.is_object()) << r->out;
        // The last of repeated writes wins; each value keeps its kind.
        ASSERT_TRUE(dump["e2e_count"].is_number_integer()) << dump;
        EXPECT_EQ(dump["e2e_count"], 43);
        EXPECT_EQ(dump["e2e_other"], 7);
        ASSERT_TRUE(dump["e2e_ratio"].is_number_float()) << dump;
        // 0.25 is exact in binary as a float and as a double, so plain equality holds; a value
        // such as 0.1 would change on the way.
        EXPECT_EQ(dump["e2e_ratio"].get<double>(), 0.25);
        EXPECT_EQ(dump["e2e_text"], text);
        EXPECT_EQ(dump["e2e_empty"], "");
    }
}

} // namespace
} // namespace e2e
