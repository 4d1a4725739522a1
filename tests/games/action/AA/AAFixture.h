#pragma once
// The ring shooter's scene on the shared game fixture, with readers for the disc and the queue
// and a way to play a level record of the test's own.
#include <gtest/gtest.h>

#include <vector>

#include "games/action/AA/AABot.h"
#include "games/action/AA/AAScene.h"
#include "games/action/AA/AnimationManager.h"
#include "games/action/AA/QueueManager.h"
#include "games/action/AA/RotateManager.h"
#include "games/action/AA/SmallBallActionManager.h"
#include "games/action/AA/TapManager.h"
#include "games/support/GameScene.h"

namespace AA::testing {

class RingScene : public gametest::GameScene {
  public:
    explicit RingScene(gametest::GameOptions options = {})
        : GameScene(kSceneName, &RegisterGame_AA, options) {}

    static RotateManager& Disc() { return *RotateManager::Instance(); }
    static QueueManager& Queue() { return *QueueManager::Instance(); }
    // The numbers of the waiting balls, front first.
    static std::vector<int> QueueNumbers();
    static std::vector<SmallBallActionManager*> Pinned();
    // Plays this record instead of the stored level's (the same level number shows), and runs
    // the frames the first shot has to wait.
    void PlayRecord(LevelInfo info);
    // A tap low on the screen, then `frames` frames.
    void Shoot(int frames = 2) { Tap({360, 200}, frames); }
    // Shoots and waits until the ball is pinned (false when it never is).
    bool ShootAndPin();
};

class RingTest : public ::testing::Test, public RingScene {};

} // namespace AA::testing
