// The duel inside the shell: the first level of a fresh install, won by the bot and counted
// once; and the fail overlay and replay after the third missed arrow.
#include "DuelFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/ArrowDuelScene.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "shell/GameManager.h"
#include "shell/UIManager.h"

namespace ArrowDuel::testing {
namespace {

using engine::PlayerPrefs;

TEST(ArrowDuelShell, FreshInstallStartsHereAndTheBotPassesTheLevel) {
    Duel duel({.bots = true});
    ASSERT_TRUE(duel.StartThroughShell(20, /*asStartScene=*/false));
    EXPECT_EQ(GameManager::level(), 0);
    // The hint shows on this first visit; the bot's press hides it.
    EXPECT_TRUE(GameManager::Instance()->tutorial->ActiveSelf());
    ASSERT_TRUE(duel.RunUntil(
        [] { return GameManager::Instance() && GameManager::Instance()->isGameWon; }, 8));
    EXPECT_FALSE(GameManager::Instance()->tutorial->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("ArrowDuel_level", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("game_index", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ArrowDuel_tutorial", 0), 1);
    // After the celebration the shell moves on to the next owned game.
    ASSERT_TRUE(duel.RunUntil([&] { return duel.Scene() != kSceneName; }, 4));
    EXPECT_EQ(duel.Scene(), "MatchMemory");
}

TEST(ArrowDuelShell, TwoStrikesPassTheLevelOnce) {
    Duel duel;
    ASSERT_TRUE(duel.StartThroughShell(20, /*asStartScene=*/false));
    const Shot slow = duel.StrikingShot(9);
    duel.Shoot(slow.angle, slow.speed);
    duel.WaitReload();
    const Shot fast = duel.StrikingShot(25);
    duel.Shoot(fast.angle, fast.speed);
    ASSERT_TRUE(duel.RunUntil(
        [] {
            auto arrows = Duel::ShotArrows();
            return arrows.size() == 2 && !arrows[0]->flying && !arrows[1]->flying;
        },
        4));
    EXPECT_EQ(PlayerPrefs::GetInt("ArrowDuel_level", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("game_index", 0), 1);
}

TEST(ArrowDuelShell, ThirdMissShowsTheFailOverlayAndReplaysTheLevel) {
    Duel duel;
    PlayerPrefs::SetInt("ArrowDuel_level", 3);
    ASSERT_TRUE(duel.StartThroughShell(20, /*asStartScene=*/false));
    for (int i = 0; i < 3; ++i) {
        duel.input->Tap(0, {360, 640}); // weak and backwards: into the wall behind
        duel.Frames(2);
        duel.WaitReload();
    }
    ASSERT_TRUE(duel.RunUntil([] { return GameManager::Instance()->isGameLose; }, 3));
    engine::SceneObject* fail = UIManager::Instance()->fail.Get();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->ActiveSelf());
    const int loads = duel.LoadCount();
    ASSERT_TRUE(duel.RunUntil([&] { return duel.LoadCount() == loads + 1; }, 1.2));
    EXPECT_EQ(duel.Scene(), kSceneName);
    duel.Frames(2);
    EXPECT_FALSE(fail->ActiveSelf());
    // Progress did not move: the same level is played again.
    EXPECT_EQ(PlayerPrefs::GetInt("ArrowDuel_level", 0), 3);
    EXPECT_EQ(GameManager::level(), 3);
    EXPECT_EQ(Duel::Player().shootCount, 0);
    // The reloaded scene's camera is the one the shell fits and draws its overlays through.
    EXPECT_EQ(::GameManager::ActiveCamera().Get(), engine::Camera::Main());
}

} // namespace
} // namespace ArrowDuel::testing
