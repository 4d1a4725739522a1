#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/puzzle/FlowLines/Layouts.h"

namespace FlowLines::test {
namespace {

class FlowBot : public FlowScene, public ::testing::WithParamInterface<int> {};

// The bot wins every level from 0 to 12 (the layouts wrap after ten) through the pointer
// areas alone: one drag per pair, the whole grid covered, the level passed once.
TEST_P(FlowBot, WinsTheLevel) {
    const int level = GetParam();
    Load(level);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<FlowLinesBot>();
    ASSERT_TRUE(play.StepUntil([&] { return play.Passes() > 0; }, 60 * 30));
    const int32_t pairs = kLevels[level % kLayoutCount];
    EXPECT_EQ(bot.LinesDrawn(), pairs);
    EXPECT_EQ(T().CompleteLineCount(), pairs);
    std::vector<NodeFF*> cells;
    ASSERT_TRUE(FlowLinesBot::ReadPuzzle(cells));
    for (NodeFF* n : cells)
        EXPECT_TRUE(n->onRoute) << n->rowCount << "," << n->columnCount;
    EXPECT_EQ(play.StoredLevel(), level + 1);
    EXPECT_EQ(play.Passes(), 1);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, FlowBot, ::testing::Range(0, 13));

class FlowBotThroughShell : public FlowScene {
  protected:
    FlowBotThroughShell() : FlowScene({.bots = true}) {}
};

// The program's way in at a later level: the start-up hands over, the scene adds its bot, the
// bot wins the thirteenth level (the third layout again) and the shell moves on.
TEST_F(FlowBotThroughShell, WinsALaterLevelHandedOverByTheShell) {
    engine::PlayerPrefs::SetInt(std::string(kSceneName) + "_level", 12);
    ASSERT_TRUE(play.StartThroughShell());
    ASSERT_TRUE(play.engine->GetWorld().FindComponent<FlowLinesBot>());
    ASSERT_TRUE(play.StepUntil([&] { return play.StoredLevel() == 13; }, 60 * 30));
    EXPECT_EQ(T().CompleteLineCount(), kLevels[2]);
    const int loads = play.LoadCount();
    EXPECT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(play.StoredLevel(), 13);
}

// A dot pulsing from a press takes no press: the bot waits the pulse out before its next line
// rather than losing it.
TEST_F(FlowScene, BotWaitsOutAPulseBeforePressingADot) {
    Load(1);
    std::vector<NodeFF*> cells;
    const auto puzzle = FlowLinesBot::ReadPuzzle(cells);
    ASSERT_TRUE(puzzle);
    // Tap the first pair's dot the moment before the bot starts: it still pulses then.
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<FlowLinesBot>();
    bot.startPause = 0.2f;
    play.Tap(At(puzzle->pairs.front().first), 1);
    ASSERT_TRUE(Node(puzzle->pairs.front().first).focusAnimationState);
    ASSERT_TRUE(play.StepUntil([&] { return play.Passes() > 0; }, 60 * 30));
    EXPECT_EQ(bot.LinesDrawn(), kLevels[1]);
}

} // namespace
} // namespace FlowLines::test
