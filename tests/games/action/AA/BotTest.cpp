// The bot wins every level on its own and through the shell, through scripted taps alone.
#include <tuple>

#include "AAFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace AA::testing {
namespace {

class RingBot : public ::testing::TestWithParam<int> {};

// Plays one level directly in the scene, without the shell. The hint for a first visit is only
// asked for on level 0.
TEST_P(RingBot, WinsTheLevel) {
    const int level = GetParam();
    RingScene play;
    play.Load(level, /*firstVisit=*/level == 0);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<AABot>();
    // 60 * 40 is 2400 frames, or 40 seconds at 60 frames a second.
    ASSERT_TRUE(play.StepUntil([] { return RingScene::Disc().state == GameState::OVER; }, 60 * 40));
    EXPECT_EQ(RingScene::Disc().CarriedCount(), RingScene::Disc().currentLevel.totalCount);
    // One tap per ball: the bot may neither waste a tap nor miss.
    EXPECT_EQ(bot.Taps(), RingScene::Disc().currentLevel.totalCount);
    play.Seconds(0.5);
    EXPECT_FALSE(play.FailShown());
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), level + 1);
}

// Level 12 lies past the last record and repeats an earlier one, and -1 plays the last record and
// must then store 0.
INSTANTIATE_TEST_SUITE_P(Levels, RingBot,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, -1));

class RingBotShell : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {};

TEST_P(RingBotShell, WinsThroughTheShell) {
    const auto [level, seed] = GetParam();
    RingScene play({.seed = seed, .bots = true});
    // Stored before the shell starts, so that the game opens on this level.
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_level", level);
    ASSERT_TRUE(play.StartThroughShell());
    // Here a win is noticed by the stored level changing, not by the disc's state.
    ASSERT_TRUE(play.StepUntil([&] { return play.StoredLevel() != level; }, 60 * 40));
    EXPECT_EQ(play.StoredLevel(), level + 1);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_FALSE(play.FailShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, RingBotShell,
                         ::testing::Values(std::tuple{0, 1u}, std::tuple{10, 2u},
                                           std::tuple{12, 3u}));

} // namespace
} // namespace AA::testing
