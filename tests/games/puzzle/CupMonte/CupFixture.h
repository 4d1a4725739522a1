#pragma once
// The cup scene on the shared game fixture, with readers for the cups and the ball.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "games/puzzle/CupMonte/CupController.h"
#include "games/puzzle/CupMonte/CupMonteBot.h"
#include "games/puzzle/CupMonte/CupMonteScene.h"
#include "games/puzzle/CupMonte/CupRules.h"
#include "games/support/GameScene.h"

namespace CupMorte::testing {

class CupScene : public gametest::GameScene {
  public:
    explicit CupScene(gametest::GameOptions options = {})
        : GameScene(kSceneName, &RegisterGame_CupMonte, options) {}

    static CupController& Controller() { return *CupController::Instance(); }
    static engine::ui::RectTransform& CupRect(int i) {
        return *Controller().CupRects.at(static_cast<size_t>(i)).Get();
    }
    static engine::Vec2 CupAt(int i) { return CupRect(i).AnchoredPosition(); }
    static engine::Vec2 BallAt() { return Controller().Ball->AnchoredPosition(); }
    static bool Lifted(int i);
    static float Tilt(int i);
    // A press and release on the cup's centre, then `frames` frames.
    void TapCup(int i, int frames = 2) { Tap(CupScreenPoint(i), frames); }
    // Starts the round with a tap on the backdrop and runs until a pick is accepted.
    void StartAndWaitForPick();
    // Runs until a pick is accepted (false when it never is within the time).
    bool WaitForPick(int maxFrames = 60 * 10);
    // A cup that does not hide the ball.
    static int WrongCup() { return (Controller().selectedCupIndex + 1) % 3; }
};

// A test on one cup scene.
class CupTest : public ::testing::Test, public CupScene {};

} // namespace CupMorte::testing
