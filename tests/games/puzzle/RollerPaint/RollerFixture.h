#pragma once
// A headless engine with the roller scene: preference store in memory, scripted input, the
// physics system (for the 3D trigger boxes) and the shell's catalogue so a win is counted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "games/puzzle/RollerPaint/Block.h"
#include "games/puzzle/RollerPaint/Board.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/InputController.h"
#include "games/puzzle/RollerPaint/PlatformController.h"
#include "games/puzzle/RollerPaint/RollerPaintScene.h"
#include "shell/GameManager.h"

namespace RollerPaint::test {

class RollerScene : public ::testing::Test {
  protected:
    RollerScene() {
        engine.AddSystem(engine::PrefStore::InMemory());
        scripted = &engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.AddSystem(std::make_unique<engine::PhysicsSystem2D>());
        // The shell's catalogue, kept across scene loads, so PassLevel runs its pass routine.
        engine::SceneObject::Create("Shell").AddComponent<::GameManager>();
        engine.GetWorld().AwakePending();
        engine.GetScenes().Register("Empty", [] {});
        engine.GetScenes().LoadNow("Empty");
        RegisterGame_RollerPaint();
    }

    // Plays the scene at this pass count; the hint shows only when `firstVisit` is set.
    void Load(int passCount, bool firstVisit = false) {
        engine::PlayerPrefs::SetInt("RollerPaint_level", passCount);
        engine::PlayerPrefs::SetInt("RollerPaint_tutorial", firstVisit ? 0 : 1);
        engine.GetScenes().LoadNow(kSceneName);
    }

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

    // A swipe of three thresholds along a grid direction, then frames until the ball rests.
    void Roll(int dx, int dy) {
        float len = 3 * InputController::Instance()->Step;
        Swipe({dx * len, dy * len});
        StepUntil([] { return !InputController::Instance()->isMoving; });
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

    engine::Engine engine{engine::EngineConfig{}};
    engine::InputSystem* scripted = nullptr;
};

} // namespace RollerPaint::test
