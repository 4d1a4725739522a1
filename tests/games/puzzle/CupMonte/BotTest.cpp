// The bot wins every level, on its own and through the shell, following the ball's cup.
#include <tuple>

#include "CupFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace CupMorte::testing {
namespace {

class CupBot : public ::testing::TestWithParam<int> {};

// Levels 0 to 12, each on a seed of its own: the level index does not change the game, the
// seed changes the ball's cup and every swap.
TEST_P(CupBot, FindsTheBall) {
    const int level = GetParam();
    CupScene play({.seed = 3 + 7 * static_cast<uint64_t>(level)});
    play.Load(level, /*firstVisit=*/level == 0);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<CupMonteBot>();
    ASSERT_TRUE(
        play.StepUntil([] { return CupScene::Controller().GetStage() == Stage::Won; }, 60 * 20));
    EXPECT_EQ(bot.Followed(), CupScene::Controller().selectedCupIndex);
    EXPECT_EQ(bot.Picks(), 1);
    EXPECT_EQ(CupScene::Controller().WrongPicks(), 0);
    play.Seconds(0.5);
    EXPECT_EQ(play.StoredLevel(), level + 1);
    EXPECT_EQ(play.Passes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CupBot, ::testing::Range(0, 13));

// Told to miss once, the bot sees the replay through and still finds the ball.
TEST(CupBotReplay, WinsAfterAWrongPick) {
    CupScene play({.seed = 5});
    play.Load(2);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<CupMonteBot>();
    bot.wrongPicks = 1;
    ASSERT_TRUE(
        play.StepUntil([] { return CupScene::Controller().GetStage() == Stage::Won; }, 60 * 30));
    EXPECT_EQ(bot.Picks(), 2);
    EXPECT_EQ(CupScene::Controller().WrongPicks(), 1);
    EXPECT_EQ(CupScene::Controller().Rounds(), 2);
    play.Seconds(0.5);
    EXPECT_EQ(play.Passes(), 1);
}

class CupBotShell : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {};

// The program's way in, with the shell's bots on: the scene's own bot wins the stored level,
// the shell counts it once and moves on.
TEST_P(CupBotShell, WinsThroughTheShell) {
    const auto [level, seed] = GetParam();
    CupScene play({.seed = seed, .bots = true});
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_level", level);
    ASSERT_TRUE(play.StartThroughShell());
    ASSERT_TRUE(play.StepUntil([&] { return play.StoredLevel() != level; }, 60 * 20));
    EXPECT_EQ(CupScene::Controller().GetStage(), Stage::Won);
    EXPECT_EQ(play.StoredLevel(), level + 1);
    EXPECT_EQ(play.Passes(), 1);
    const int loads = play.LoadCount();
    EXPECT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
    EXPECT_EQ(play.Passes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CupBotShell,
                         ::testing::Values(std::tuple{0, 1u}, std::tuple{6, 2u},
                                           std::tuple{12, 3u}));

} // namespace
} // namespace CupMorte::testing
