// The game's static entry points keep their state with the engine: a new engine starts as a
// fresh process would, with nothing reset by hand.
#include <gtest/gtest.h>

#include "games/action/Mars/GameConfig.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/MarsScene.h"
#include "games/action/Mars/PlayerController.h"
#include "games/support/GameScene.h"

TEST(MarsState, ANewEngineStartsWithoutTheLastOnesLevelOrManagers) {
    {
        gametest::GameScene play(Mars::kSceneName, &RegisterGame_Mars);
        play.Load(7);
        ASSERT_EQ(Mars::GameConfig::Level(), 7);
        ASSERT_NE(Mars::GameManager::Instance(), nullptr);
    }
    gametest::GameScene play(Mars::kSceneName, &RegisterGame_Mars);
    EXPECT_EQ(Mars::GameConfig::Level(), 1);
    EXPECT_EQ(Mars::GameManager::Instance(), nullptr);
    EXPECT_EQ(Mars::PlayerController::Instance(), nullptr);
}
