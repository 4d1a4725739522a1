#pragma once
// A game's scene as the program runs it, for the game tests: the standard engine (headless, on
// the virtual clock, 720 x 1280, an in-memory store), the shell installed as the program
// installs it, the game registered, and optionally a stand-in for the shell's menu bar. A
// level is loaded straight from the store's keys (the shell's persistent objects come from the
// first frame of the real start-up scene, so passes and fails are counted), or reached through
// the start-up hand-over like `--scene`. Input is scripted, in screen pixels (origin
// bottom-left).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "games/MenuBar.h"

namespace engine {
class StillLayer;
}

namespace gametest {

struct GameOptions {
    uint64_t seed = 1;
    bool draw = false;    // draw every frame to the offscreen surface
    bool bots = false;    // the shell's bots: the scene adds its own bot
    bool menuBar = false; // the menu bar stand-in over the game
};

class GameScene {
  public:
    GameScene(std::string sceneName, void (*registerGame)(), GameOptions options = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Plays the scene at this stored level, the hint shown only on a first visit, and runs
    // `frames` frames (in the first the level is built).
    void Load(int level, bool firstVisit = false, int frames = 1);
    // The scene again as the store has it now (a later visit), then `frames` frames.
    void Reload(int frames = 1);
    // The program's way in: the start-up scene hands over to this game, played first as
    // `--scene` plays it, or (`asStartScene` false) when the shell's own cycle comes to it (a
    // fresh install starts with the first game of the order). False when the game has not
    // started within `maxSeconds`.
    bool StartThroughShell(double maxSeconds = 20, bool asStartScene = true);

    void Frames(int n) { engine->RunFrames(n); }
    // The frame drawn last (empty, and a failure, when it cannot be read).
    engine::Image Pixels();
    // Whether the last frame is the one drawing the layer's pieces one by one gives: the layer
    // is switched off, its pieces on, and a frame drawn with time stopped.
    bool ShowsItsPieces(engine::StillLayer& layer);
    void Seconds(double s) { engine->RunFor(s); }
    // Runs frames until `done` holds (checked before each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    // Scripted input. A tap is a press and a release in the next frame; `Tap` then runs
    // `frames` frames (two: the press and the release are handled).
    void Tap(engine::Vec2 at, int frames = 2);
    void Press(engine::Vec2 at, int finger = 0);
    void MoveTo(engine::Vec2 at, int finger = 0);
    void Release(int finger = 0);
    void ReleaseAt(engine::Vec2 at, int finger = 0);
    // A press at `from`, `moveFrames` even steps to `to` (a frame each), a release there and
    // one frame more.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moveFrames = 4);

    // The scene's stored level counter ("<Scene>_level").
    int StoredLevel() const;
    // Passes reported to the shell so far (each PassLevel logs one successful level event).
    int Passes() const;
    // The shell's fail overlay is showing.
    bool FailShown() const;
    const std::string& ActiveScene() const;
    // This game's scene is the active one and no other load is pending.
    bool InGame() const;
    int LogCount(const std::string& text) const;
    int LoadCount() const { return engine->GetScenes().LoadCount(); }
    // The menu bar stand-in; null unless asked for.
    MenuBar* Bar() { return _bar ? &*_bar : nullptr; }

    const std::string scene;
    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem* input = nullptr;
    engine::LogCapture log;

  private:
    // The shell's persistent objects, as the start-up scene builds them (once).
    void EnsureShell();

    bool _shellBuilt = false;
    std::optional<MenuBar> _bar;
};

// Screen pixels of a world point as the main camera sees it.
engine::Vec2 ScreenOf(engine::Vec3 world);

} // namespace gametest
