#pragma once
// The hopper's scene on the shared game fixture, with helpers for the lander and the pads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/MarsScene.h"
#include "games/action/Mars/PlayerController.h"
#include "games/support/GameScene.h"

namespace Mars::test {

class MarsSceneTest : public ::testing::Test {
  protected:
    explicit MarsSceneTest(gametest::GameOptions options = {})
        : play(kSceneName, &RegisterGame_Mars, options) {}

    // Plays the scene at this level; the hint shows only when `firstVisit` is set. Runs the
    // first frame, in which the level is built.
    void Load(int level, bool firstVisit = false) { play.Load(level, firstVisit); }

    // Runs frames until `done` holds (checked before each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }
    void Seconds(double s) { engine->RunFor(s); }

    static PlayerController& Lander() { return *PlayerController::Instance(); }
    static engine::Rigidbody2D& Body() { return *Lander().player.Get(); }
    static GameManager& Manager() { return *GameManager::Instance(); }
    static engine::Vec3 PadPosition(bool landing) {
        return (landing ? Manager().end : Manager().start)->GetTransform().Position();
    }
    // Puts the lander at a point with a velocity; it keeps its rotation.
    static void Place(engine::Vec2 position, engine::Vec2 velocity = {}) {
        Body().SetPosition(position);
        Body().SetVelocity(velocity);
        Body().SetAngularVelocity(0);
    }
    // Stands the lander on a pad, at rest.
    static void PlaceOnPad(bool landing) {
        engine::Vec3 p = PadPosition(landing);
        Place({p.x, p.y + 0.79f});
    }

    bool Won() const { return log.Contains("game win"); }
    bool Lost() const { return log.Contains("game over"); }
    static int StoredLevel() { return engine::PlayerPrefs::GetInt("Mars_level"); }
    bool FailShown() const { return play.FailShown(); }

    gametest::GameScene play;
    engine::LogCapture& log = play.log;
    engine::Engine* engine = play.engine.get();
    engine::InputSystem* input = play.input;
    engine::PhysicsSystem2D* physics = engine->GetSystem<engine::PhysicsSystem2D>();
};

} // namespace Mars::test
