// The bot flies every level to the landing pad through scripted touches alone.
#include "MarsFixture.h"
#include "games/action/Mars/MarsBot.h"

namespace Mars::test {
namespace {

class MarsBotTest : public MarsSceneTest, public ::testing::WithParamInterface<int> {
  protected:
    // Plays `level` with the bot until the level ends; false when it did not end in time.
    bool Fly(int level, bool firstVisit = false) {
        log.Clear();
        Load(level, firstVisit);
        engine::SceneObject::Create("Bot").AddComponent<MarsBot>();
        return StepUntil([&] { return Manager().LevelEnded(); }, 60 * 40);
    }
};

TEST_P(MarsBotTest, LandsOnTheLandingPad) {
    const int level = GetParam();
    ASSERT_TRUE(Fly(level, level == 0)) << "level " << level << " did not end";
    EXPECT_TRUE(Won()) << "level " << level;
    EXPECT_FALSE(Lost()) << "level " << level;
    EXPECT_EQ(StoredLevel(), level + 1);
    // It stands on the landing pad, upright.
    const engine::Vec3 pad = PadPosition(true);
    EXPECT_NEAR(Body().Position().x, pad.x, 0.3f);
    EXPECT_NEAR(Body().Position().y, pad.y + 0.79f, 0.05f);
    EXPECT_NEAR(Body().Rotation(), 0, 3);
    EXPECT_FALSE(Manager().tutorial->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, MarsBotTest,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 31, -2));

TEST_F(MarsSceneTest, BotOnlyTouchesTheScreen) {
    Load(8);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<MarsBot>();
    bot.launchDelay = 0.25f;
    Seconds(0.2);
    EXPECT_EQ(Lander().GetState(), State::Landed);
    Seconds(0.2);
    EXPECT_EQ(Lander().GetState(), State::Flying);
    // The lander fires what the bot held: a press lands in the next frame, and a finger
    // rising still counts in the frame it rises.
    bool before[2] = {bot.Holding(0), bot.Holding(1)}, last[2] = {before[0], before[1]};
    int switches = 0;
    for (int i = 0; i < 120; ++i) {
        engine->Step();
        EXPECT_EQ(Lander().FiringLeft(), last[0] || before[0]) << "frame " << i;
        EXPECT_EQ(Lander().FiringRight(), last[1] || before[1]) << "frame " << i;
        for (int side = 0; side < 2; ++side) {
            switches += bot.Holding(side) != last[side];
            before[side] = last[side];
            last[side] = bot.Holding(side);
        }
    }
    EXPECT_GT(switches, 4);
    // Removing it lets go of the screen.
    bot.Owner().Destroy();
    engine->RunFrames(3);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

} // namespace
} // namespace Mars::test
