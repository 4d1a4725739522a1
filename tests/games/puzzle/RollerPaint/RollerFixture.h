#pragma once
// The roller scene on the shared game fixture, with helpers for swipes and the board.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/puzzle/RollerPaint/Block.h"
#include "games/puzzle/RollerPaint/Board.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/InputController.h"
#include "games/puzzle/RollerPaint/PlatformController.h"
#include "games/puzzle/RollerPaint/RollerPaintScene.h"
#include "games/support/GameScene.h"

namespace RollerPaint::test {

class RollerScene : public ::testing::Test {
  protected:
    explicit RollerScene(gametest::GameOptions options = {})
        : play(kSceneName, &RegisterGame_RollerPaint, options) {}

    // Plays the scene at this pass count; the hint shows only when `firstVisit` is set. No
    // frame runs yet.
    void Load(int passCount, bool firstVisit = false) { play.Load(passCount, firstVisit, 0); }

    // Runs frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }

    // Press, drag by `drag` pixels in the next frame, release in the one after.
    void Swipe(engine::Vec2 drag, engine::Vec2 from = {360, 500}) {
        scripted->Press(0, from);
        engine.Step();
        scripted->Move(0, from + drag);
        engine.Step();
        scripted->Release(0);
        engine.Step();
    }

    // A swipe of three thresholds along a grid direction, then frames until the ball rests or
    // the level is won (the win halts the ball, and the shell moves on two seconds later).
    void Roll(int dx, int dy) {
        float len = 3 * InputController::Instance()->Step;
        Swipe({dx * len, dy * len});
        StepUntil([this] { return Won() || !InputController::Instance()->isMoving; });
    }

    Cell BallCell() const {
        auto* part = InputController::Instance()->playerPart.Get();
        return {part->column, part->row};
    }
    int PaintedCount() {
        int n = 0;
        for (auto* b : engine.GetWorld().FindComponents<Block>())
            n += b->IsCounted() ? 1 : 0;
        return n;
    }
    bool Won() const { return GameManager::Instance() && GameManager::Instance()->Won(); }

    gametest::GameScene play;
    engine::Engine& engine = *play.engine;
    engine::InputSystem* scripted = play.input;
};

} // namespace RollerPaint::test
