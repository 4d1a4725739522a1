// The bot wins through scripted taps alone: every level (the game builds them all alike, so
// the hoop's place comes from the run's seed), and every preset hoop place.
#include <gtest/gtest.h>

#include "DunkFixture.h"
#include "games/action/DunkFlap/DunkFlapBot.h"

namespace DunkFlap::test {
namespace {

constexpr int kMaxFrames = 60 * 40;

class DunkBotLevels : public ::testing::TestWithParam<int> {};

TEST_P(DunkBotLevels, TheBotScores) {
    const int level = GetParam();
    DunkScene play({.seed = static_cast<uint64_t>(level + 100), .bots = true});
    play.Load(level, level == 0);
    ASSERT_TRUE(play.StepUntil([&] { return play.Won(); }, kMaxFrames)) << "level " << level;
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), level + 1);
}

// A damaged store's negative level plays like any other.
INSTANTIATE_TEST_SUITE_P(EveryLevel, DunkBotLevels,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -3));

class DunkBotPlaces : public ::testing::TestWithParam<size_t> {};

TEST_P(DunkBotPlaces, TheBotScoresAtThisHoopPlace) {
    const engine::Vec2 place = HoopPlaces().at(GetParam());
    DunkScene play({.bots = true});
    play.LoadAt(place);
    ASSERT_TRUE(play.StepUntil([&] { return play.Won(); }, kMaxFrames))
        << place.x << ", " << place.y;
    EXPECT_EQ(play.Passes(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, DunkBotPlaces, ::testing::Range<size_t>(0, 8));

} // namespace
} // namespace DunkFlap::test
