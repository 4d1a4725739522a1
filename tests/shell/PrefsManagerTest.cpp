/*
 * Tests the shell's stored progress: under which keys it is kept, how one finished level moves the
 * counters, and when the changes reach the database file. Level and tutorial entries carry the
 * name of the current scene, so a test loads a scene before it touches them, while the other
 * entries are shared by all scenes. Most tests work on the environment's store through
 * PrefsManager; the last one uses a real file and reads it over a second SQLite connection.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>
#include <map>

#include "ShellTestEnv.h"
#include "engine/platform/TempDir.h"
#include "shell/PrefsManager.h"

using engine::PlayerPrefs;

namespace {

class PrefsManagerTest : public ::testing::Test {
  protected:
    ShellTestEnv env;
    // Switches at once, without running a frame, so the next call already uses the new scene's
    // keys.
    void InScene(const std::string& name) { env.engine->GetScenes().LoadNow(name); }
};

TEST_F(PrefsManagerTest, AFreshStoreReadsZeroAndEmpty) {
    InScene("Mars");
    EXPECT_EQ(PrefsManager::GetLevel(), 0);
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 0);
    EXPECT_EQ(PrefsManager::GetCheckpointProgress(), 0);
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), 0);
    EXPECT_EQ(PrefsManager::GetActiveGame(), "");
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "");
    EXPECT_EQ(PrefsManager::GetLastlyAskedGame(), "");
    // Checked after the getters above, so it also shows that reading a missing value does not
    // store a default.
    EXPECT_EQ(env.prefs->Size(), 0u);
}

// Written through PrefsManager but read back by literal key. A round trip through the getters
// would still pass after a key was renamed, although progress already stored under the old key
// would be lost.
TEST_F(PrefsManagerTest, KeysAreTheShellsOwn) {
    InScene("FlagQuiz");
    PrefsManager::SetLevel(3);
    PrefsManager::SetTotalLevel(4);
    PrefsManager::SetActiveGame("Fq");
    PrefsManager::SetCheckpointProgress(2);
    PrefsManager::SetCheckpointNo(1);
    PrefsManager::SetUnlockedGames("Me,Fq");
    PrefsManager::SetLastlyAskedGame("Lo");
    EXPECT_EQ(PlayerPrefs::GetInt("FlagQuiz_level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_index"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("active_game_code"), "Fq");
    EXPECT_EQ(PlayerPrefs::GetInt("checkpoint_progress"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("checkpoint_no"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("unlocked_games"), "Me,Fq");
    EXPECT_EQ(PlayerPrefs::GetString("lastly_asked_game"), "Lo");
}

// Asking changes the answer: the first call in a scene returns true and stores a 1 under the
// scene's tutorial key, and later calls return false, even after another scene has been loaded.
// Code that needs the result twice has to keep it.
TEST_F(PrefsManagerTest, TheTutorialIsReadyOncePerSceneForever) {
    InScene("MatchMemory");
    EXPECT_TRUE(PrefsManager::GetTutorialReady());
    EXPECT_FALSE(PrefsManager::GetTutorialReady());
    EXPECT_EQ(PlayerPrefs::GetInt("MatchMemory_tutorial"), 1);
    InScene("LogoQuiz");
    EXPECT_TRUE(PrefsManager::GetTutorialReady());
    InScene("MatchMemory");
    EXPECT_FALSE(PrefsManager::GetTutorialReady());
}

// The key comes from the loaded scene and not from the codes in order. A failed level counts as
// well, which gives 1 + 2 = 3 in total.
TEST_F(PrefsManagerTest, LevelsAreCountedPerSceneNotPerCode) {
    std::deque<std::string> order{"Fq", "Lq"};
    InScene("FlagQuiz");
    PrefsManager::IncrementLevelAndCheckpoint(order, true);
    InScene("LandmarkQuiz");
    PrefsManager::IncrementLevelAndCheckpoint(order, true);
    PrefsManager::IncrementLevelAndCheckpoint(order, false);
    EXPECT_EQ(PlayerPrefs::GetInt("FlagQuiz_level"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LandmarkQuiz_level"), 2);
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 3);
}

// On a pass, progressAfter is (progressBefore + 1) % interval, and the checkpoint is completed
// when that is 0. So 4 with interval 5 gives 0 and completes, 12 gives 13 % 5 = 3 and does not,
// and -3 gives -2. Without a pass the progress stays as it was.
struct StepCase {
    int interval;
    bool pass;
    int progressBefore;
    int progressAfter;
    bool completed;
};

class IncrementTable : public PrefsManagerTest, public ::testing::WithParamInterface<StepCase> {};

// The counters start at different values other than zero, so a mix-up between them or a reset
// would show. The game at the front of order becomes the active one and moves to the back, whether
// the level was passed or not.
TEST_P(IncrementTable, OneLevelAdvancesEveryCounter) {
    const StepCase& c = GetParam();
    InScene("Mars");
    GameConfig::UnlockGameInterval() = c.interval;
    PrefsManager::SetCheckpointProgress(c.progressBefore);
    PrefsManager::SetCheckpointNo(7);
    PrefsManager::SetLevel(2);
    PrefsManager::SetTotalLevel(10);
    std::deque<std::string> order{"Rs", "Mm", "Me"}; // Me is active, Rs next
    EXPECT_EQ(PrefsManager::IncrementLevelAndCheckpoint(order, c.pass), c.completed);
    EXPECT_EQ(PlayerPrefs::GetInt("Mars_level"), 3);
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 11);
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Rs");
    EXPECT_EQ(order, (std::deque<std::string>{"Mm", "Me", "Rs"}));
    EXPECT_EQ(PrefsManager::GetCheckpointProgress(), c.progressAfter);
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), c.completed ? 8 : 7);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, IncrementTable,
    ::testing::Values(StepCase{5, true, 0, 1, false}, StepCase{5, true, 3, 4, false},
                      StepCase{5, true, 4, 0, true}, StepCase{1, true, 0, 0, true},
                      StepCase{10, true, 9, 0, true}, StepCase{5, false, 4, 4, false},
                      // a stored value is used as read
                      StepCase{5, true, -3, -2, false}, StepCase{5, true, 12, 3, false}));

TEST_F(PrefsManagerTest, CountersAtTheirLargestValueStayThere) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    InScene("Mars");
    PrefsManager::SetLevel(kMax);
    PrefsManager::SetTotalLevel(kMax);
    // One step short of a checkpoint at interval 5, so the pass below also tries to raise the
    // checkpoint number beyond its largest value.
    PrefsManager::SetCheckpointProgress(4);
    PrefsManager::SetCheckpointNo(kMax);
    std::deque<std::string> order{"Mm", "Me"};
    EXPECT_TRUE(PrefsManager::IncrementLevelAndCheckpoint(order, true));
    PrefsManager::IncrementLevelAndCheckpoint(order, false);
    EXPECT_EQ(PrefsManager::GetLevel(), kMax);
    EXPECT_EQ(PrefsManager::GetTotalLevel(), kMax);
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), kMax);
    PrefsManager::SetCheckpointProgress(kMax);
    PrefsManager::IncrementLevelAndCheckpoint(order, true);
    // The progress stays at the largest value before the remainder is taken: 2147483647 % 5 is 2,
    // while counting one further would have given 3.
    EXPECT_EQ(PrefsManager::GetCheckpointProgress(), kMax % 5);
    // One below the largest still counts up to it.
    PrefsManager::SetLevel(kMax - 1);
    PrefsManager::IncrementLevelAndCheckpoint(order, false);
    EXPECT_EQ(PrefsManager::GetLevel(), kMax);
}

// Five passes turn the list of five round once, so the last code, Bm, ends up active. The progress
// falls back to 0 on the fifth pass, in step with the checkpoint number's only rise.
TEST_F(PrefsManagerTest, FivePassesWithTheDefaultIntervalCompleteOneCheckpoint) {
    InScene("Mars");
    std::deque<std::string> order{"Me", "Rs", "Mm", "50", "Bm"};
    std::vector<int> progress;
    for (int i = 0; i < 5; ++i) {
        PrefsManager::IncrementLevelAndCheckpoint(order, true);
        progress.push_back(PrefsManager::GetCheckpointProgress());
    }
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), 1);
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Bm");
}

// What another connection reads from the file (what a restart after a kill would find).
std::map<std::string, int64_t> CommittedInts(const std::string& path) {
    // Stays empty when the file cannot be opened or the query cannot be prepared, and a caller
    // then sees its keys as missing. Opening read-only also means that the check never creates the
    // file.
    std::map<std::string, int64_t> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 0", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
    }
    // Called after a failed open too, because SQLite may hand back a handle even then, and it has
    // to be closed.
    sqlite3_close(db);
    return out;
}

// The frame that shows a pass is drawn before the end-of-frame commit; a process killed in
// between must still find the level counted when it starts again.
TEST(PrefsManagerFile, APassIsInTheFileBeforeTheFrameEnds) {
    // Declared before the environment, so it is destroyed after it and the database's directory
    // outlasts the store that uses it.
    testing_support::TempDir dir;
    engine::StandardEngineOptions eo;
    eo.prefsInMemory = false;
    eo.prefsPath = dir.File("prefs.sqlite3");
    ShellTestEnv env({}, eo);
    env.engine->GetScenes().LoadNow("Mars");
    GameConfig::UnlockGameInterval() = 2;
    env.engine->Step();
    std::deque<std::string> order{"Rs", "Mm"};
    // No frame is run inside the loop, so whatever the second connection finds was committed by
    // the call itself. With an interval of 2 the first pass leaves progress 1 and checkpoint 0,
    // the second progress 0 and checkpoint 1.
    for (int pass = 1; pass <= 2; ++pass) {
        PrefsManager::IncrementLevelAndCheckpoint(order, true);
        const auto stored = CommittedInts(eo.prefsPath);
        // The -1 tells a missing key from a stored 0, which matters for the progress after the
        // second pass.
        EXPECT_EQ(stored.count("Mars_level") ? stored.at("Mars_level") : -1, pass);
        EXPECT_EQ(stored.count("game_index") ? stored.at("game_index") : -1, pass);
        EXPECT_EQ(stored.count("checkpoint_progress") ? stored.at("checkpoint_progress") : -1,
                  pass % 2);
        // A missing key counts as 0 here, since the first pass completes no checkpoint and need
        // not have stored a number.
        EXPECT_EQ(stored.count("checkpoint_no") ? stored.at("checkpoint_no") : 0, pass / 2);
    }
    EXPECT_FALSE(env.prefs->HasPendingChanges());
}

} // namespace
