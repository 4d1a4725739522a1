// The bot wins every level from 0 to 12 on several layouts, through scripted input only.
#include "DuelFixture.h"
#include "engine/core/SceneObject.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"

namespace ArrowDuel::testing {
namespace {

class ArrowDuelBotLevels : public ::testing::TestWithParam<int> {};

// EXPECT_EQ on both counters matters: the bot's own tally and the archer's count must agree on one
// arrow, so a release that shot nothing would show up.
TEST_P(ArrowDuelBotLevels, WinsWithItsFirstArrow) {
    const int level = GetParam();
    for (uint64_t seed : {1u, 7u, 42u}) {
        Duel duel({.seed = seed});
        duel.Load(level);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<ArrowDuelBot>();
        // The condition is checked before each engine step, so the run stops on the step that
        // wins. Running out of the 8 seconds ends this level's test, leaving its remaining seeds
        // unplayed.
        ASSERT_TRUE(duel.RunUntil([] { return Duel::Manager().isGameWon; }, 8))
            << "level " << level << " seed " << seed;
        EXPECT_EQ(bot.Shots(), 1) << "level " << level << " seed " << seed;
        EXPECT_EQ(Duel::Player().shootCount, 1);
        EXPECT_FALSE(Duel::Manager().isGameLose);
    }
}

// Range leaves out its end, so 13 makes level 12 the last one.
INSTANTIATE_TEST_SUITE_P(EveryLevel, ArrowDuelBotLevels, ::testing::Range(0, 13));

TEST(ArrowDuelBot, PullsLikeAPlayerWithinTheScreen) {
    Duel duel;
    duel.Load(12);
    const std::optional<Shot> shot = SolveStrike(21);
    ASSERT_TRUE(shot);
    engine::Vec2 press, release;
    PullFor(*shot, press, release);
    for (engine::Vec2 p : {press, release}) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 720);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 1280);
    }
    const engine::Vec2 drag = release - press;
    EXPECT_NEAR(AimAngle(drag), shot->angle, 1e-4f);
    // Turns the pull back into a speed: 21 lies 0.8 of the way from a tap's 5 to the full 25,
    // which takes a pull of 0.8 * 0.2 * 720 = 115.2 pixels.
    EXPECT_NEAR(ShotForce(ShotPower(press, release, 720, 0.2f), 25), shot->speed, 1e-3f);
}

} // namespace
} // namespace ArrowDuel::testing
