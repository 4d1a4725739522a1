#pragma once
// The line dunk's scene on the shared game fixture, with readers for the level and helpers
// that lay out a chosen attempt (level type, baskets, balls) over the one the scene drew.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/LineHoop/Ball.h"
#include "games/action/LineHoop/LevelManager.h"
#include "games/action/LineHoop/LineDrawer.h"
#include "games/action/LineHoop/LineHoopScene.h"
#include "games/action/LineHoop/NetTrigger.h"
#include "games/support/GameScene.h"

namespace LineHoop::test {

class LineHoopTest : public ::testing::Test {
  protected:
    explicit LineHoopTest(gametest::GameOptions options = {})
        : play(kSceneName, &RegisterGame_LineHoop, options) {}

    static LevelManager& Manager() { return *LevelManager::Instance(); }
    static LineDrawer& Drawer() { return *Manager().LineDrawer.Get(); }
    static std::vector<Ball*> Balls() {
        std::vector<Ball*> out;
        for (auto& b : Manager()._balls)
            if (Ball* ball = b.Get()) out.push_back(ball);
        return out;
    }
    static int LineCount() { return static_cast<int>(Drawer().Lines.size()); }
    static bool HintShown() {
        const engine::SceneObject* hint = Drawer().Tutorial.Get();
        return hint && hint->ActiveSelf();
    }

    // Replaces the drawn attempt: this level type, baskets at these centres, no balls yet and
    // no serve under way. Balls then come from Serve.
    void Arrange(LevelType type, const std::vector<engine::Vec2>& baskets) {
        LevelManager& m = Manager();
        m.StopRoutine(m._generator);
        m._generator = {};
        for (auto& b : m._baskets)
            if (engine::SceneObject* basket = b.Get()) basket->Destroy();
        m._baskets.clear();
        for (Ball* ball : Balls())
            ball->Owner().Destroy();
        m._balls.clear();
        LevelManager::ActiveType() = type;
        for (engine::Vec2 at : baskets) {
            engine::SceneObject& basket = engine::Instantiate(m.basketTemplate, &m.Owner());
            basket.GetTransform().SetPosition({at, 0});
            m._baskets.emplace_back(basket);
        }
        play.Frames(1);
        NetTrigger::DunkedBallCount() = 0;
    }
    // A ball served at `x`, thrown as it would be at basket `aimed`.
    static Ball& Serve(float x, int aimed = 0) {
        return *Manager().ServeBall(x, ThrowSpeed(Manager().BasketHeight(aimed)));
    }
    // Puts a ball at a point with a velocity.
    static void Place(Ball& ball, engine::Vec2 at, engine::Vec2 velocity = {}) {
        ball.BallBody->SetPosition(at);
        ball.BallBody->SetVelocity(velocity);
    }
    // Screen pixels of a world point.
    static engine::Vec2 Screen(engine::Vec2 world) { return gametest::ScreenOf({world, 0}); }
    // Draws a line through these world points, a frame per point.
    void DrawLine(const std::vector<engine::Vec2>& points) {
        play.Press(Screen(points.front()));
        play.Frames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            play.MoveTo(Screen(points[i]));
            play.Frames(1);
        }
        play.ReleaseAt(Screen(points.back()));
        play.Frames(1);
    }

    gametest::GameScene play;
    std::unique_ptr<engine::Engine>& engine = play.engine;
};

} // namespace LineHoop::test
