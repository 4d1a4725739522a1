// The bot wins every level through scripted input alone, whatever level type and layout the
// scene draws.
#include <tuple>

#include "LineHoopFixture.h"
#include "games/action/LineHoop/LineHoopBot.h"

namespace LineHoop::test {
namespace {

class LineHoopBotTest : public LineHoopTest,
                        public ::testing::WithParamInterface<std::tuple<int, uint64_t>> {
  protected:
    LineHoopBotTest() : LineHoopTest({.seed = std::get<1>(GetParam()), .bots = true}) {}
};

TEST_P(LineHoopBotTest, WinsTheLevel) {
    const int level = std::get<0>(GetParam());
    play.Load(level, level == 0);
    ASSERT_TRUE(engine->GetWorld().FindComponent<LineHoopBot>());
    const LevelType type = LevelManager::ActiveType();
    ASSERT_TRUE(play.StepUntil([&] { return play.Passes() > 0; }, 60 * 40))
        << "balls " << type.BallCount << ", baskets " << type.BasketCount;
    EXPECT_EQ(play.StoredLevel(), level + 1);
    EXPECT_EQ(NetTrigger::DunkedBallCount(), type.BallCount);
    EXPECT_LE(LineCount(), LineDrawer::kMaxLines);
    EXPECT_GE(LineCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, LineHoopBotTest,
                         ::testing::Combine(::testing::Range(0, 13),
                                            ::testing::Values(1u, 2u, 3u)));

} // namespace
} // namespace LineHoop::test
