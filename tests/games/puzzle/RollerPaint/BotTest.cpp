#include <gtest/gtest.h>

#include "RollerFixture.h"
#include "games/puzzle/RollerPaint/RollerPaintBot.h"

namespace RollerPaint::test {
namespace {

class RollerBot : public RollerScene, public ::testing::WithParamInterface<int> {};

// The bot wins every level index from 0 to 12 (the layouts wrap after ten), through the
// scripted pointer only.
TEST_P(RollerBot, WinsTheLevel) {
    const int levelIndex = GetParam();
    Load(levelIndex);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<RollerPaintBot>();
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 60 * 60));
    EXPECT_FALSE(bot.Stuck());
    BoardState state;
    ASSERT_TRUE(RollerPaintBot::ReadState(state));
    // Every floor tile painted, and the swipes were no more than the shortest plan from the
    // start (the plan is re-searched after every roll).
    EXPECT_EQ(PaintedCount(), state.board.FloorCount());
    auto layout = DecodeLayout(Level{}, levelIndex % kLayoutCount);
    auto plan = SolveSwipes(Board::FromLayout(*layout), layout->start, {});
    ASSERT_TRUE(plan);
    EXPECT_EQ(bot.SwipesIssued(), static_cast<int>(plan->size()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RollerPaint_level"), levelIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, RollerBot, ::testing::Range(0, 13));

TEST_F(RollerScene, BotReadsTheGameState) {
    Load(3);
    engine.RunFrames(3);
    BoardState state;
    ASSERT_TRUE(RollerPaintBot::ReadState(state));
    Board expected = Board::FromLayout(*DecodeLayout(Level{}, 3));
    EXPECT_EQ(state.board.walls, expected.walls);
    EXPECT_EQ(state.ball, (Cell{1, 1}));
    int painted = 0;
    for (bool p : state.painted)
        painted += p ? 1 : 0;
    EXPECT_EQ(painted, 1); // the start tile
}

TEST_F(RollerScene, BotWaitsWhileTheBallRolls) {
    Load(5);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<RollerPaintBot>();
    ASSERT_TRUE(StepUntil([&] { return InputController::Instance()->isMoving; }, 30));
    const int issued = bot.SwipesIssued();
    EXPECT_EQ(issued, 1);
    StepUntil([] { return !InputController::Instance()->isMoving; });
    EXPECT_EQ(bot.SwipesIssued(), issued);
}

} // namespace
} // namespace RollerPaint::test
