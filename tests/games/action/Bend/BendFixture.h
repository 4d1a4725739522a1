#pragma once
// The snake bend's scene on the shared game fixture, with readers for the snake and terrain.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "games/action/Bend/BendScene.h"
#include "games/action/Bend/LevelGenerator.h"
#include "games/action/Bend/Snake.h"
#include "games/support/GameScene.h"

namespace Bend::test {

class BendTest : public ::testing::Test {
  protected:
    explicit BendTest(gametest::GameOptions options = {})
        : play(kSceneName, &RegisterGame_Bend, options) {}

    static Snake& TheSnake() { return *Snake::Instance(); }
    static const std::vector<engine::Vec3>& Points() { return LevelGenerator::Points(); }
    static const engine::LineRenderer& Body() { return *TheSnake().bodyLine; }

    // Holds the finger down for `grownFrames` frames of growth, then lets go.
    void Hold(int grownFrames) {
        play.Press({360, 640});
        play.Frames(1 + grownFrames); // the press frame grows nothing
        play.Release();
        play.Frames(1);
    }
    // Runs until the fall has ended (won, or stood up again).
    bool FinishFall() {
        return play.StepUntil([] { return TheSnake().Won() || !TheSnake().IsAnimating(); }, 60 * 8);
    }

    gametest::GameScene play;
    engine::Engine* engine = play.engine.get();
};

} // namespace Bend::test
