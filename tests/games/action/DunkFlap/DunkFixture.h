#pragma once
// The dunk shot's scene on the shared game fixture, with readers for the ball, the hoop and
// the input handler, and a way to put the hoop at a chosen place.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/DunkFlap/Ball.h"
#include "games/action/DunkFlap/DunkFlapScene.h"
#include "games/action/DunkFlap/GameManager.h"
#include "games/action/DunkFlap/Hoop.h"
#include "games/action/DunkFlap/InputController.h"
#include "games/support/GameScene.h"

namespace DunkFlap::test {

class DunkScene : public gametest::GameScene {
  public:
    explicit DunkScene(gametest::GameOptions options = {})
        : GameScene(kSceneName, &RegisterGame_DunkFlap, options) {}

    // Plays a level with the hoop at `place`: the scene is built, its place list narrowed to
    // the one place, then the first frame runs (in which the hoop takes its place).
    void LoadAt(engine::Vec2 place, int level = 0, bool firstVisit = false) {
        Load(level, firstVisit, 0);
        Hoop::Instance()->positions = {place};
        Frames(1);
    }
    // A tap on the game, low in the middle of the screen (the press and the release frames).
    void TapGame() { Tap({360, 400}); }

    static engine::Rigidbody2D& Body() { return *InputController::Instance()->ballRb.Get(); }
    static DunkFlap::Ball& TheBall() { return *Body().Owner().GetComponent<DunkFlap::Ball>(); }
    static Hoop& TheHoop() { return *Hoop::Instance(); }
    static InputController& Input() { return *InputController::Instance(); }
    static GameManager& Manager() { return *GameManager::Instance(); }
    // Where the ball is drawn (the body takes a new place at its next step).
    static engine::Vec2 BallAt() { return Body().GetTransform().Position().xy(); }
    // A child of the hoop (its colliders and looks), by name.
    static engine::SceneObject& HoopPart(const char* name) { return *TheHoop().Owner().Find(name); }
    static engine::Vec2 WorldOf(const char* part) {
        return HoopPart(part).GetTransform().Position().xy();
    }
    // The rim's middle in the world.
    static engine::Vec2 RimMiddle() { return (WorldOf("RimBack") + WorldOf("RimFront")) * 0.5f; }

    // Moves the ball (released) to a world point with a velocity.
    static void Place(engine::Vec2 at, engine::Vec2 velocity = {}) {
        Body().SetPosition(at);
        Body().SetVelocity(velocity);
        Body().SetAngularVelocity(0);
    }
    // The first tap: lets the ball go.
    void Release() { TapGame(); }

    bool Won() const { return LogCount("GAME WIN") > 0; }
};

} // namespace DunkFlap::test
