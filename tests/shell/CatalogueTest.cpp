/*
 * Checks which games a player owns, which one is played next and which are offered for unlocking.
 * SetUserGames builds three lists from the stored or default orders and GameConfig: the game
 * order, the player's cycle and the unlock queue. GetUnlockOptions takes an offer from the head of
 * that queue, UnlockAGame adds the choice to the owned games, and IncrementLevelAndCheckpoint
 * moves the active game along the cycle. Remote orders are stored by ParseLevelOrder behind a
 * version check and reach the lists only when SetUserGames runs again. A new run starts with empty
 * lists, so SetUserGames has to come first.
 */
#include <gtest/gtest.h>

#include <set>

#include "ShellTestEnv.h"
#include "engine/core/Log.h"
#include "shell/GameCatalogue.h"
#include "shell/PrefsManager.h"

using engine::PlayerPrefs;

namespace {

std::string Joined(const std::deque<std::string>& q) {
    std::string out;
    for (const auto& c : q)
        out += (out.empty() ? "" : ",") + c;
    return out;
}

class CatalogueTest : public ::testing::Test {
  protected:
    ShellTestEnv env;

    // Plays `n` passed levels without frames; returns the codes played, in order.
    std::vector<std::string> Pass(int n, int* completedAt = nullptr) {
        std::vector<std::string> played;
        for (int i = 0; i < n; ++i) {
            // Read before the increment below, which moves the active game on.
            played.push_back(PrefsManager::GetActiveGame());
            // The increment stands left of && so that it also runs when no pointer was passed.
            // completedAt counts from 1, keeps the last completion if there are several, and is
            // left untouched if there is none.
            if (PrefsManager::IncrementLevelAndCheckpoint(GameManager::_UserOrder(), true) &&
                completedAt)
                *completedAt = i + 1;
        }
        return played;
    }
};

TEST_F(CatalogueTest, FirstRunWithDefaultsOwnsTheFirstFiveGamesAndPlaysArcheryFirst) {
    GameManager::SetUserGames();
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "Me,Rs,Mm,50,Bm");
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Bm");
    EXPECT_EQ(Joined(GameManager::_UserOrder()), "Me,Rs,Mm,50,Bm");
    EXPECT_EQ(Joined(GameManager::_UnlockOrder()), "Lq,Lo,Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff");
    EXPECT_EQ(GameManager::_GameOrder().size(), 18u);
    EXPECT_EQ(GameManager::_GameOrder().front(), "Me"); // as written, mixed case
    EXPECT_EQ(GameManager::GetLevelName(PrefsManager::GetActiveGame()), "ArrowDuel");

    int completedAt = 0;
    // Play starts at the active game, the last of the cycle, and wraps to its head. The fifth
    // passed level completes the checkpoint, and the progress returns to 0.
    EXPECT_EQ(Pass(5, &completedAt), (std::vector<std::string>{"Bm", "Me", "Rs", "Mm", "50"}));
    EXPECT_EQ(completedAt, 5);
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), 1);
    EXPECT_EQ(PrefsManager::GetCheckpointProgress(), 0);
    auto pair = GameManager::GetUnlockOptions();
    ASSERT_TRUE(pair);
    EXPECT_EQ(*pair, GamePair("Lq", "Lo"));
    EXPECT_EQ(PrefsManager::GetLastlyAskedGame(), "Lo");
}

struct UnlockCase {
    const char* name;
    bool chooseToUnlock;
    bool constantCount;
    bool pickSecond;
    GamePair offered;
    const char* owned;
    const char* unlockOrder;
    const char* userOrder;
    GamePair nextOffer;
};

// Uses WithParamInterface because CatalogueTest already derives from Test; TestWithParam would
// bring in that base a second time.
class UnlockTable : public CatalogueTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTable, AChoiceRebuildsTheOrders) {
    const UnlockCase& c = GetParam();
    GameConfig::ChooseToUnlock() = c.chooseToUnlock;
    GameConfig::ConstantGameCount() = c.constantCount;
    GameManager::SetUserGames();
    Pass(5);
    auto pair = GameManager::GetUnlockOptions();
    ASSERT_TRUE(pair);
    EXPECT_EQ(*pair, c.offered);
    EXPECT_EQ(*GameManager::_LastUnlockCouple(), c.offered);
    const std::string choice = c.pickSecond ? pair->second : pair->first;
    GameManager::UnlockAGame(choice);
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), c.owned);
    EXPECT_EQ(PrefsManager::GetActiveGame(), choice);
    EXPECT_EQ(Joined(GameManager::_UnlockOrder()), c.unlockOrder);
    EXPECT_EQ(Joined(GameManager::_UserOrder()), c.userOrder);
    // The chosen game is played next, then the cycle starts again at the head.
    const std::string head = GameManager::_UserOrder().front();
    // Two levels show both the choice and the wrap: FirstOfPair plays Lq and Me, ConstantGameCount
    // plays Lq and Rs because Me has left the cycle.
    const std::vector<std::string> played = Pass(2);
    EXPECT_EQ(played, (std::vector<std::string>{choice, head}));
    EXPECT_EQ(*GameManager::GetUnlockOptions(), c.nextOffer);
}

// An offered pair leaves the head of the queue and the game not chosen goes to its tail: taking Lq
// from Lq,Lo leaves Aa to Ff followed by Lo. With a constant count the oldest game of the cycle,
// Me, is given up for the new one and joins the tail ahead of Lo. A single offer has an empty
// second code, so nothing is put back.
INSTANTIATE_TEST_SUITE_P(Catalogue, UnlockTable,
                         ::testing::Values(UnlockCase{"FirstOfPair",
                                                      true,
                                                      false,
                                                      false,
                                                      {"Lq", "Lo"},
                                                      "Me,Rs,Mm,50,Bm,Lq",
                                                      "Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff,Lo",
                                                      "Me,Rs,Mm,50,Bm,Lq",
                                                      {"Aa", "Fq"}},
                                           UnlockCase{"SecondOfPair",
                                                      true,
                                                      false,
                                                      true,
                                                      {"Lq", "Lo"},
                                                      "Me,Rs,Mm,50,Bm,Lo",
                                                      "Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff,Lq",
                                                      "Me,Rs,Mm,50,Bm,Lo",
                                                      {"Aa", "Fq"}},
                                           UnlockCase{"ConstantGameCount",
                                                      true,
                                                      true,
                                                      false,
                                                      {"Lq", "Lo"},
                                                      "Rs,Mm,50,Bm,Lq",
                                                      "Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff,Me,Lo",
                                                      "Rs,Mm,50,Bm,Lq",
                                                      {"Aa", "Fq"}},
                                           UnlockCase{"SingleOffer",
                                                      false,
                                                      false,
                                                      false,
                                                      {"Lq", ""},
                                                      "Me,Rs,Mm,50,Bm,Lq",
                                                      "Lo,Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff",
                                                      "Me,Rs,Mm,50,Bm,Lq",
                                                      {"Lo", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueTest, ASingleOfferIsStoredAsTheLastlyAskedGame) {
    GameConfig::ChooseToUnlock() = false;
    GameManager::SetUserGames();
    EXPECT_EQ(*GameManager::GetUnlockOptions(), GamePair("Lq", ""));
    EXPECT_EQ(PrefsManager::GetLastlyAskedGame(), "Lq");
}

TEST(Catalogue, AnOfferNotAnsweredIsOfferedAgainAfterARestartBehindTheOthers) {
    engine::StandardEngineOptions eo;
    // The restart needs a file, since preferences in memory would end with the first engine. A
    // file left by an earlier run is removed below, or its state would leak in.
    eo.prefsInMemory = false;
    eo.prefsPath = ::testing::TempDir() + "catalogue_restart.sqlite3";
    std::filesystem::remove(eo.prefsPath);
    {
        // The inner scope destroys the first engine before the second opens the same file.
        ShellTestEnv first({}, eo);
        GameManager::SetUserGames();
        GameManager::GetUnlockOptions(); // (Lq, Lo) shown, then the program ends
    }
    ShellTestEnv second({}, eo);
    EXPECT_TRUE(GameManager::_UnlockOrder().empty()); // a new run starts with nothing
    GameManager::SetUserGames();
    // The queue is turned so that it starts behind the lastly asked game. That was Lo, the second
    // of the pair, so Lq and Lo both move to the tail and Aa comes first.
    EXPECT_EQ(Joined(GameManager::_UnlockOrder()), "Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff,Lq,Lo");
}

TEST_F(CatalogueTest, WithEveryGameOwnedCheckpointsCompleteButNothingIsOffered) {
    GameConfig::InitialGameCount() = 18;
    GameManager::SetUserGames();
    EXPECT_TRUE(GameManager::_UnlockOrder().empty());
    int completedAt = 0;
    Pass(5, &completedAt);
    EXPECT_EQ(completedAt, 5);
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), 1);
    // A completed checkpoint does not promise an offer: with an empty queue the optional is empty,
    // and a caller has to test it before use.
    EXPECT_FALSE(GameManager::GetUnlockOptions());
}

TEST_F(CatalogueTest, AStoredActiveGameThatIsNotOwnedBecomesTheLastOwnedOne) {
    PrefsManager::SetUnlockedGames("Rs,Me,Mm");
    PrefsManager::SetActiveGame("Ff");
    // Equal to the number of owned games, so none is added to reach the initial count and only the
    // order and the active game can change.
    GameConfig::InitialGameCount() = 3;
    GameManager::SetUserGames();
    EXPECT_EQ(Joined(GameManager::_UserOrder()), "Me,Rs,Mm"); // game order, not ownership order
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Mm");
}

TEST_F(CatalogueTest, TheVersionGateKeepsEveryOwnedGameInTheCaseOfTheNewOrder) {
    // Ten games owned under the mixed-case default orders, one offer made (Bf, B).
    PrefsManager::SetUnlockedGames("Me,Rs,Mm,50,Bm,Lq,Lo,Aa,Fq,Bf");
    PrefsManager::SetActiveGame("Lo");
    PrefsManager::SetLastlyAskedGame("B");
    GameManager::SetUserGames();
    ASSERT_EQ(Joined(GameManager::_UnlockOrder()), "Tc,Iq,Bq,Dl,Dh,Aq,Ff,B");

    const std::string upper = "ME,RS,MM,50,BM,LQ,LO,AA,FQ,BF,B,TC,IQ,BQ,DL,DH,AQ,FF";
    // Equal to the targeted version sent below, which opens the gate although the minimum of 9.9.9
    // is higher.
    engine::AppInfo::SetVersion("2.0.0");
    env.ServeRemote({{"targeted_version", "2.0.0"},
                     {"minimum_version", "9.9.9"},
                     {"game_order", GameManager::DEFAULT_GAME_ORDER},
                     {"unlock_order", GameManager::DEFAULT_GAME_ORDER}});
    GameManager::ParseLevelOrder();
    EXPECT_EQ(PlayerPrefs::GetString(PrefsManager::kLevelOrder), upper);
    EXPECT_EQ(PlayerPrefs::GetString(PrefsManager::kUnlockOrder), upper);
    // ParseLevelOrder has only stored the new orders; this call rebuilds the lists from them and
    // rewrites the owned codes in their case.
    GameManager::SetUserGames();
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "ME,RS,MM,50,BM,LQ,LO,AA,FQ,BF");
    // The cycle and the offers go on where they were: LO is active, AA comes next.
    EXPECT_EQ(Joined(GameManager::_UserOrder()), "AA,FQ,BF,ME,RS,MM,50,BM,LQ,LO");
    // The cycle is turned so that the active game stands last. With LO active it begins at AA, the
    // next owned game in the order.
    EXPECT_EQ(PrefsManager::GetActiveGame(), "LO");
    EXPECT_EQ(Joined(GameManager::_UnlockOrder()), "TC,IQ,BQ,DL,DH,AQ,FF,B");
    EXPECT_EQ(GameManager::GetLevelName("LO"), "LogoQuiz");
}

struct StoredOrderCase {
    const char* name;
    const char* levelOrder; // null: not stored
    const char* unlockOrder;
    const char* owned;
    const char* expectedOwned;
    const char* expectedUnlock;
};

class StoredOrders : public CatalogueTest, public ::testing::WithParamInterface<StoredOrderCase> {};

TEST_P(StoredOrders, ThePlayerAlwaysOwnsCatalogueGames) {
    const StoredOrderCase& c = GetParam();
    // A null leaves the key absent, which is a different state from a stored empty text.
    if (c.levelOrder) PlayerPrefs::SetString(PrefsManager::kLevelOrder, c.levelOrder);
    if (c.unlockOrder) PlayerPrefs::SetString(PrefsManager::kUnlockOrder, c.unlockOrder);
    PrefsManager::SetUnlockedGames(c.owned);
    GameManager::SetUserGames();
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), c.expectedOwned);
    EXPECT_EQ(Joined(GameManager::_UnlockOrder()), c.expectedUnlock);
    for (const std::string& code : GameManager::_GameOrder())
        EXPECT_NE(FindGame(code), nullptr) << code;
    EXPECT_NE(FindGame(PrefsManager::GetActiveGame()), nullptr) << PrefsManager::GetActiveGame();
}

// Missing games are filled up to the initial count, from the unlock order first and then from the
// game order. In SomeUnknownCodes the game order shrinks to Rs,Me,Bm and the owned codes to Me;
// the unlock order adds Bm, the game order adds Rs, and nothing is left to offer. In the last row
// the default unlock order is limited to the seven stored games, so the first five are owned and
// Aa,Fq remain.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, StoredOrders,
    ::testing::Values(
        StoredOrderCase{"EmptyOrders", "", "", "", "Me,Rs,Mm,50,Bm",
                        "Lq,Lo,Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff"},
        StoredOrderCase{"UnknownOrders", "ZZ,QQ", "ZZ,QQ", "ZZ", "Me,Rs,Mm,50,Bm",
                        "Lq,Lo,Aa,Fq,Bf,B,Tc,Iq,Bq,Dl,Dh,Aq,Ff"},
        // Unknown codes are left out of an order that holds games.
        StoredOrderCase{"SomeUnknownCodes", "Rs,Zz,Me,Bm", "Zz,Bm", "Qq,me", "Me,Bm,Rs", ""},
        // An unlock order without a game falls back to the default, limited to the game order.
        StoredOrderCase{"UnknownUnlockOrder", "Rs,Me,Mm", "Qq", "Rs", "Rs,Me,Mm", ""},
        StoredOrderCase{"UnknownUnlockOrderKeepsOffering", "Rs,Me,Mm,Lq,Lo,Aa,Fq", "Qq", "",
                        "Me,Rs,Mm,Lq,Lo", "Aa,Fq"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
    const char* app;
    const char* targeted;
    const char* minimum;
    bool open;
};

class VersionGate : public CatalogueTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VersionGate, RemoteOrdersAreStoredOnlyWhenTheGateIsOpen) {
    const GateCase& c = GetParam();
    engine::AppInfo::SetVersion(c.app);
    env.ServeRemote({{"targeted_version", c.targeted},
                     {"minimum_version", c.minimum},
                     {"game_order", "Rs,me"},
                     {"unlock_order", "Mm"}});
    GameManager::ParseLevelOrder();
    if (c.open) {
        EXPECT_EQ(PlayerPrefs::GetString(PrefsManager::kLevelOrder), "RS,ME");
        EXPECT_EQ(PlayerPrefs::GetString(PrefsManager::kUnlockOrder), "MM");
    } else {
        // With the keys absent, a later SetUserGames goes on with the default orders.
        EXPECT_FALSE(PlayerPrefs::HasKey(PrefsManager::kLevelOrder));
        EXPECT_FALSE(PlayerPrefs::HasKey(PrefsManager::kUnlockOrder));
    }
}

// The gate opens when the app's version equals the targeted one or is above the minimum: 1.1 is
// above 1.0.9, while 1.0 is below 1.0.1. Missing pieces count as 0, so 1.2 equals 1.2.0. A version
// that cannot be read closes the gate even if the other comparison would open it, as 1.0 against
// 0.1 would in the last row.
INSTANTIATE_TEST_SUITE_P(Catalogue, VersionGate,
                         ::testing::Values(GateCase{"1.0.3", "1.0.3", "9.9.9", true},
                                           GateCase{"1.0.3", "1.0.3", "0.0.1", true},
                                           GateCase{"1.1", "9.9.9", "1.0.9", true},
                                           GateCase{"1.0", "9.9.9", "1.0.1", false},
                                           GateCase{"1.2", "1.2.0", "9.9.9", true},
                                           GateCase{"9.9.9", "9.9.9", "9.9.9", true},
                                           GateCase{"0.1.0", "9.9.9", "9.9.9", false},
                                           GateCase{"1..0", "1.0", "0.1", false},
                                           GateCase{"1.0", "1.x", "0.1", false}));

TEST_F(CatalogueTest, AnUnreadableVersionIsLoggedAndActivationStillLoadsALevel) {
    engine::LogCapture log;
    engine::AppInfo::SetVersion("1..2");
    env.ServeRemote({{"targeted_version", "1.0"}, {"minimum_version", "0.1"}});
    env.Start();
    // The failed version check must not stop activation: it still picks the first run's active
    // game, whose scene is there after the next step.
    GameManager::Activate();
    EXPECT_TRUE(log.Contains("Invalid conversion: string (\"\") to int (actual version)",
                             engine::LogLevel::Error));
    env.engine->Step();
    EXPECT_EQ(env.Scene(), "ArrowDuel");
}

TEST(GameCatalogue, CodesAndScenesNameOneGameEachWhateverTheCase) {
    std::set<std::string> codes, scenes;
    // Taken by reference because the lookups are compared by address: they have to return the
    // catalogue's own record, and a copy would not match.
    for (const GameRecord& g : GameCatalogue()) {
        EXPECT_EQ(g.code, UpperCode(g.code));
        codes.insert(g.code);
        scenes.insert(g.scene);
        EXPECT_EQ(FindGame(g.code), &g);
        EXPECT_EQ(FindGameByScene(g.scene), &g);
        EXPECT_EQ(GameManager::GetLevelName(g.code), g.scene);
    }
    // A code or scene used twice would already fail the address checks, since a lookup can return
    // only one of the two records. The counts fix the number of games at 18.
    EXPECT_EQ(codes.size(), 18u);
    EXPECT_EQ(scenes.size(), 18u);
    EXPECT_EQ(FindGame("bm"), FindGame("BM"));
    EXPECT_EQ(FindGame("Zz"), nullptr);
}

TEST(VersionNumber, PiecesWeighByPosition) {
    // Each piece weighs a thousand times the next, down to 1 for the sixth, so the first counts
    // 10^15. Thus 1.2 is 1 * 10^15 + 2 * 10^12, and the pieces left out add 0.
    EXPECT_EQ(GameManager::VersionNumber("9.9.9", "v"), 9009009000000000);
    EXPECT_EQ(GameManager::VersionNumber("1.2", "v"), GameManager::VersionNumber("1.2.0", "v"));
    EXPECT_EQ(GameManager::VersionNumber("1.2", "v"), 1002000000000000);
    EXPECT_EQ(GameManager::VersionNumber("1.2.3.4.5.6", "v"), 1002003004005006);
    // Pieces after the sixth are converted but weigh nothing; big pieces spill over.
    EXPECT_EQ(GameManager::VersionNumber("1.2.3.4.5.6.7", "v"), 1002003004005006);
    // 1000 * 10^12 is 10^15, the weight of one in the first piece, so 1.1000 equals 2.
    EXPECT_EQ(GameManager::VersionNumber("1.1000", "v"), GameManager::VersionNumber("2", "v"));
    EXPECT_EQ(GameManager::VersionNumber(" 1 . 2 ", "v"), 1002000000000000);
    EXPECT_EQ(GameManager::VersionNumber("-1", "v"), -1000000000000000);
    // Wraps instead of overflowing.
    EXPECT_NO_THROW(GameManager::VersionNumber("2147483647.2147483647", "v"));
    EXPECT_THROW(GameManager::VersionNumber("1.2.x", "v"), std::invalid_argument);
    // EXPECT_THROW does not look at the message, so the call is made again to read it. A call that
    // did not throw would pass silently here, which the line above rules out.
    try {
        GameManager::VersionNumber("1.2.x", "modify version");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid conversion: string (\"x\") to int (modify version)");
    }
}

TEST_F(CatalogueTest, SettingsComeFromRemoteConfigurationWithTheIntervalKeptBetween1And10) {
    struct Case {
        const char* interval;
        int expected;
    };
    // Numbers outside the range go to its nearer end: 20 becomes 10 and -4 becomes 1. The
    // unreadable x gives 3, which is also what the row before it sets.
    for (Case c : {Case{"20", 10}, Case{"10", 10}, Case{"1", 1}, Case{"0", 1}, Case{"-4", 1},
                   Case{"3", 3}, Case{"x", 3}}) {
        env.ServeRemote({{"unlock_game_interval", c.interval},
                         {"initial_game_count", "7"},
                         {"choose_to_unlock", "false"},
                         {"constant_game_count", "on"}});
        GameConfig::Set();
        EXPECT_EQ(GameConfig::UnlockGameInterval(), c.expected) << c.interval;
        EXPECT_EQ(GameConfig::InitialGameCount(), 7);
        EXPECT_FALSE(GameConfig::ChooseToUnlock());
        EXPECT_TRUE(GameConfig::ConstantGameCount());
    }
}

TEST_F(CatalogueTest, AnInitialCountBelowOneStillLeavesOneGameOwned) {
    for (int initial : {0, -2}) {
        for (bool constant : {true, false}) {
            SCOPED_TRACE(std::to_string(initial) + (constant ? " constant" : ""));
            // With a constant count the player starts with one game too many, so cutting down is
            // tested; without it the player starts with none, so filling up is.
            PrefsManager::SetUnlockedGames(constant ? "Me,Rs" : "");
            PrefsManager::SetActiveGame("");
            // Written directly, past the correction that GameConfig::Set makes, so SetUserGames
            // itself has to cope with 0 and -2.
            GameConfig::InitialGameCount() = initial;
            GameConfig::ConstantGameCount() = constant;
            GameManager::SetUserGames();
            // Cutting takes games from the front, so Me,Rs leaves Rs. Filling up takes the first
            // game of the default order, Me.
            const std::string owned = constant ? "Rs" : "Me";
            EXPECT_EQ(PrefsManager::GetUnlockedGames(), owned);
            EXPECT_EQ(Joined(GameManager::_UserOrder()), owned);
            EXPECT_EQ(PrefsManager::GetActiveGame(), owned);
            // With a single game in the cycle, the next game is the same one again.
            PrefsManager::IncrementLevelAndCheckpoint(GameManager::_UserOrder(), true);
            EXPECT_EQ(PrefsManager::GetActiveGame(), owned);
        }
    }
    env.ServeRemote({{"initial_game_count", "0"}, {"constant_game_count", "true"}});
    engine::LogCapture log;
    GameConfig::Set();
    // Through Set the count is raised to 1 and a warning is logged, so the cases of the loop above
    // cannot come from the remote side.
    EXPECT_EQ(GameConfig::InitialGameCount(), 1);
    EXPECT_TRUE(log.Contains("initial_game_count 0 is below 1", engine::LogLevel::Warning));
}

TEST_F(CatalogueTest, UnknownCodesPlayARandomCatalogueGame) {
    EXPECT_EQ(GameManager::GetLevelName("me"), "MatchMemory");
    EXPECT_EQ(GameManager::GetLevelName("50"), "5050");
    std::set<std::string> seen;
    // Alternates between an empty and an unknown code, which must be treated alike.
    for (int i = 0; i < 200; ++i) {
        const std::string scene = GameManager::GetLevelName(i % 2 ? "" : "ZZ");
        EXPECT_FALSE(GameManager::CodeOfScene(scene).empty());
        seen.insert(scene);
    }
    // If the draws are even, 200 of them miss a given game with a chance of (17/18)^200, about 1
    // in 90,000, and any of the 18 with about 1 in 5,000.
    EXPECT_EQ(seen.size(), 18u);
}

TEST_F(CatalogueTest, UnlockWithoutAnOfferTakesOnlyALockedGameOfTheOrder) {
    GameManager::SetUserGames();
    engine::LogCapture log;
    GameManager::UnlockAGame("Rs"); // already owned
    GameManager::UnlockAGame("Xx"); // not in the order
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "Me,Rs,Mm,50,Bm");
    EXPECT_TRUE(log.Contains("unlock of 'Xx' ignored", engine::LogLevel::Warning));
    // Ff stands last in the queue, so without an open offer the place in it does not matter, only
    // that the game is still locked.
    GameManager::UnlockAGame("Ff");
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "Me,Rs,Mm,50,Bm,Ff");
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Ff");
}

TEST_F(CatalogueTest, RepeatedAndUnknownStoredCodesAreDropped) {
    PlayerPrefs::SetString(PrefsManager::kLevelOrder, " Me , Rs,Me,Mm ,, Bm");
    PlayerPrefs::SetString(PrefsManager::kUnlockOrder, "Bm,Xx,Rs,Bm");
    PrefsManager::SetUnlockedGames("Mm,Zz,Mm");
    GameConfig::InitialGameCount() = 2;
    GameManager::SetUserGames();
    // Pieces are trimmed, and empty and repeated ones are dropped, with the first occurrence
    // keeping its place.
    EXPECT_EQ(GameManager::_GameOrder(), (std::vector<std::string>{"Me", "Rs", "Mm", "Bm"}));
    // Zz and the second Mm go, which leaves one owned game where two are wanted. Bm, the head of
    // the cleaned unlock order, fills the gap and only Rs remains to be offered; Me is in the game
    // order but not in the unlock order, so it is not queued.
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "Mm,Bm");
    EXPECT_EQ(Joined(GameManager::_UnlockOrder()), "Rs");
}

} // namespace
