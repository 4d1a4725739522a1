#pragma once
// The rope basket's scene on the shared game fixture, with readers for its pieces.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/BasketFall/Ball.h"
#include "games/action/BasketFall/BasketFallScene.h"
#include "games/action/BasketFall/GameManager.h"
#include "games/action/BasketFall/Hoop.h"
#include "games/action/BasketFall/NinjaEffect.h"
#include "games/action/BasketFall/Rope.h"
#include "games/action/BasketFall/UIController.h"
#include "games/support/GameScene.h"

namespace BasketFall::test {

class BasketFallTest : public ::testing::Test {
  protected:
    explicit BasketFallTest(gametest::GameOptions options = {})
        : play(kSceneName, &RegisterGame_BasketFall, options) {}

    static GameManager& Manager() { return *GameManager::Instance(); }
    static Ball& TheBall() { return *Manager().ball; }
    static engine::Rigidbody2D& Body() { return *TheBall().rb; }
    static Hoop& Basket() { return *Manager().hoop; }
    static Rope& TheRope() { return *Manager().rope; }
    static NinjaEffect& Blade() { return *Manager().ninjaEffect; }
    static engine::SceneObject& Floor() { return *Manager().floor; }
    static engine::SceneObject& Hint() { return *Manager().uiController->tutorialHolder; }
    static engine::Vec3 Pivot() { return TheBall().ballHolder->GetTransform().Position(); }
    static float BasketX() { return Basket().GetTransform().Position().x; }

    // A tap in the open air of the screen's middle.
    void TapGame() { play.Tap({360, 700}); }
    // Lets the ball drop straight onto the floor: cut at rest, far from the basket.
    void DropOnFloor() {
        TapGame();
        Body().SetPosition({-2.2f, 0});
        Body().SetVelocity({0, 0});
        ASSERT_TRUE(play.StepUntil([] { return TheBall().Fell(); }, 60 * 5));
    }

    gametest::GameScene play;
    engine::Engine* engine = play.engine.get();
};

} // namespace BasketFall::test
