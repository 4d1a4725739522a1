// The bot wins every level through scripted input alone, whatever level type and layout the
// scene draws.
#include "LineHoopFixture.h"
#include "games/action/LineHoop/LineHoopBot.h"

namespace LineHoop::test {
namespace {

// Each level with a seed of its own, so the levels meet every level type and many layouts.
class LineHoopBotTest : public LineHoopTest, public ::testing::WithParamInterface<int> {
  protected:
    LineHoopBotTest()
        : LineHoopTest({.seed = 100u + static_cast<uint64_t>(GetParam()), .bots = true}) {}
};

TEST_P(LineHoopBotTest, WinsTheLevel) {
    const int level = GetParam();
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

INSTANTIATE_TEST_SUITE_P(EveryLevel, LineHoopBotTest, ::testing::Range(0, 13));

} // namespace
} // namespace LineHoop::test
