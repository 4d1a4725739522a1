// The bot wins every level by holding alone, on several seeds.
#include "BendFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/Bend/BendBot.h"
#include "shell/PrefsManager.h"

namespace Bend::test {
namespace {

class BendBotTest : public BendTest {
  protected:
    BendBotTest() : BendTest({.bots = true}) {}
};

// Levels 0 to 12, three terrains each: the scene's bot wins each at its first try.
TEST_F(BendBotTest, LaysTheTipInTheFinishOnEveryLevel) {
    for (int level = 0; level <= 12; ++level)
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            engine::Random::InitState(seed * 31 + static_cast<uint64_t>(level));
            const int passes = play.Passes();
            // Away from a checkpoint, so the shell goes straight on to its next game.
            engine::PlayerPrefs::SetInt(PrefsManager::kCheckpointProgress, 0);
            play.Load(level, level == 0);
            ASSERT_TRUE(engine->GetWorld().FindComponent<BendBot>());
            ASSERT_TRUE(play.StepUntil([] { return TheSnake().Won(); }, 60 * 20))
                << "fails " << TheSnake().Fails();
            EXPECT_EQ(TheSnake().Fails(), 0);
            play.Seconds(0.3);
            EXPECT_EQ(play.StoredLevel(), level + 1);
            EXPECT_EQ(play.Passes(), passes + 1);
            ASSERT_TRUE(play.StepUntil([&] { return !play.InGame(); }, 60 * 4));
        }
}

// Removing it lets go of the screen.
TEST_F(BendTest, TheBotOnlyHolds) {
    play.Load(6);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<BendBot>();
    ASSERT_TRUE(play.StepUntil([] { return TheSnake().Length() > 2; }, 60 * 3));
    EXPECT_EQ(bot.Presses(), 1);
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    bot.Owner().Destroy();
    play.Frames(3);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_TRUE(TheSnake().IsAnimating());
}

} // namespace
} // namespace Bend::test
