// The bot wins every level by tapping alone, on several seeds.
#include "BasketFallFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/BasketFall/BasketFallBot.h"
#include "shell/PrefsManager.h"

namespace BasketFall::test {
namespace {

class BasketFallBotTest : public BasketFallTest {
  protected:
    BasketFallBotTest() : BasketFallTest({.bots = true}) {}
};

// Levels 0 to 12, three seeds each (the starting angle is drawn), the basket at the scene's
// place or moved to another as after a few misses. The scene adds the bot, so it sees the
// level from its very first frame.
TEST_F(BasketFallBotTest, CutsTheBallIntoTheBasketOnEveryLevel) {
    for (int level = 0; level <= 12; ++level)
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            engine::Random::InitState(seed + 3u * static_cast<uint64_t>(level));
            const int passes = play.Passes();
            // Away from a checkpoint, so the shell goes straight on to its next game.
            engine::PlayerPrefs::SetInt(PrefsManager::kCheckpointProgress, 0);
            play.Load(level, level == 0, 0); // built, no frame run yet
            if (seed != 1) {
                const float x = Hoop::kPositions[static_cast<size_t>(level + 4 * seed) % 11];
                Basket().GetTransform().SetPosition({x, kRingY, 0});
            }
            ASSERT_TRUE(engine->GetWorld().FindComponent<BasketFallBot>());
            ASSERT_TRUE(play.StepUntil([] { return Manager().Won(); }, 60 * 20))
                << "fails " << Manager().Fails();
            EXPECT_EQ(Manager().Fails(), 0);
            play.Seconds(0.3);
            EXPECT_EQ(play.StoredLevel(), level + 1);
            EXPECT_EQ(play.Passes(), passes + 1);
            // The shell moves on (a tap may meet its overlays on the way in; the first cut
            // that reaches the game is the bot's only one, since it never misses) after its
            // celebration; the next round starts from there.
            ASSERT_TRUE(play.StepUntil([&] { return !play.InGame(); }, 60 * 4));
        }
}

// Taking the bot away leaves the screen untouched; it only ever tapped.
TEST_F(BasketFallTest, TheBotOnlyTaps) {
    play.Load(3);
    auto& bot = engine::SceneObject::Create("Bot").AddComponent<BasketFallBot>();
    ASSERT_TRUE(play.StepUntil([&] { return bot.Taps() > 0; }, 60 * 5));
    EXPECT_FALSE(TheRope().isRopeCut); // the tap is read in the next frame
    play.Frames(1);
    EXPECT_TRUE(TheRope().isRopeCut);
    play.Frames(2);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

} // namespace
} // namespace BasketFall::test
