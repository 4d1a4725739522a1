#pragma once
// A headless duel on the virtual clock: physics, scripted input, an in-memory store, and
// optionally drawing to the 720 x 1280 surface or the whole shell around the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "games/action/ArrowDuel/Ballistics.h"

namespace ArrowDuel {
class Arrow;
class ArrowDuelBot;
class GameManager;
class PlayerController;
class Enemy;
} // namespace ArrowDuel

namespace ArrowDuel::testing {

struct DuelOptions {
    uint64_t seed = 1;
    bool draw = false;
    bool shell = false; // the shell's start-up scene, catalogue and overlays
    bool bots = false;  // with the shell: its bots flag
};

class Duel {
  public:
    explicit Duel(DuelOptions options = {});
    ~Duel();

    // Loads the scene at this level (the hint already seen unless asked) and runs its first
    // frame, in which the layout is built.
    void Load(int level = 0, bool firstVisit = false);
    // With the shell: runs the start-up scene until the duel is loaded and has started.
    void StartThroughShell();

    void Frames(int n) { engine->RunFrames(n); }
    void Seconds(double s) { engine->RunFor(s); }
    // Frames until pred holds; false after maxSeconds.
    template <class P> bool RunUntil(P pred, double maxSeconds = 10) {
        const double end = engine->GetClock().realTime + maxSeconds;
        while (!pred()) {
            if (engine->GetClock().realTime >= end) return false;
            engine->Step();
        }
        return true;
    }

    // A press at `from`, a pull to `to` over a few frames, a release there (screen pixels).
    void Drag(engine::Vec2 from, engine::Vec2 to, int moveFrames = 4);
    // Presses, pulls and holds without releasing.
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
    int LogCount(const std::string& text) const;
    std::string Scene() const { return engine->GetScenes().ActiveName(); }
    int LoadCount() const { return engine->GetScenes().LoadCount(); }

    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem* input = nullptr;
    engine::LogCapture log;
};

} // namespace ArrowDuel::testing
