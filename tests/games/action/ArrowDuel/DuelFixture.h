#pragma once
// The duel's scene on the shared game fixture, with pulls and shots in screen pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "games/action/ArrowDuel/ArrowDuelScene.h"
#include "games/action/ArrowDuel/Ballistics.h"
#include "games/support/GameScene.h"

namespace ArrowDuel {
class Arrow;
class ArrowDuelBot;
class GameManager;
class PlayerController;
class Enemy;
} // namespace ArrowDuel

namespace ArrowDuel::testing {

using DuelOptions = gametest::GameOptions;

class Duel : public gametest::GameScene {
  public:
    explicit Duel(DuelOptions options = {})
        : GameScene(kSceneName, &RegisterGame_ArrowDuel, options) {}

    // Frames until pred holds; false after maxSeconds.
    template <class P> bool RunUntil(P pred, double maxSeconds = 10) {
        const double end = engine->GetClock().realTime + maxSeconds;
        while (!pred()) {
            if (engine->GetClock().realTime >= end) return false;
            engine->Step();
        }
        return true;
    }

    // Presses at `from`, pulls to `to` over a few frames and holds without releasing (screen
    // pixels); `Release` lets go there.
    void Pull(engine::Vec2 from, engine::Vec2 to, int moveFrames = 4);
    void Release(engine::Vec2 at);
    // A drag that shoots at `speed` along `angle` (radians).
    void Shoot(float angle, float speed);
    // The shot that strikes the opponent now, as the bot solves it.
    Shot StrikingShot(float speed = 21) const;
    // Waits for the next arrow on the bow.
    void WaitReload() { Seconds(0.3); }

    static GameManager& Manager();
    static PlayerController& Player();
    static Enemy& Opponent();
    // Arrows the player shot, flying, stuck or hidden, in the order they were made.
    static std::vector<Arrow*> ShotArrows();
    float ScreenWidth() const;
    std::string Scene() const { return ActiveScene(); }
    int LoadCount() const { return engine->GetScenes().LoadCount(); }
};

} // namespace ArrowDuel::testing
