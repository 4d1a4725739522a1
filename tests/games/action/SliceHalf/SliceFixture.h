#pragma once
// A headless slicer scene behind the real shell: in-memory store, scripted input, 2D physics
// (the ray tests), UI canvases and, when asked, drawing to a 720 x 1280 surface. The shell
// hands over to the scene once at start; each test then loads the levels it needs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "games/action/SliceHalf/GameManager.h"
#include "games/action/SliceHalf/Slicer.h"
#include "games/action/SliceHalf/TouchController.h"

namespace SliceHalf::testing {

class SliceScene {
  public:
    struct Options {
        uint64_t seed = 1;
        bool draw = false;
        bool bots = false;
    };
    explicit SliceScene(Options options);
    SliceScene() : SliceScene(Options{}) {}
    ~SliceScene();

    // Plays the scene at this stored level; the hint shows only on a first visit.
    void Load(int level, bool firstVisit = false);
    // Press at `from`, drag to `to` over `frames` frames, release (world points), then one
    // more frame so the release is handled.
    void Stroke(engine::Vec2 from, engine::Vec2 to, int frames = 6);
    // A press and release at one point.
    void Tap(engine::Vec2 at);
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    void Frames(int n) { engine->RunFrames(n); }

    int StoredLevel() const;
    bool FailShown() const;
    const std::string& Scene() const;
    // Outline of the placed shape (world, the shape stands at its position).
    std::vector<engine::Vec2> ShapeOutline() const;
    std::string Label1() const;
    std::string Label2() const;

    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem* input = nullptr;
};

engine::Vec2 ToScreen(engine::Vec2 world);

} // namespace SliceHalf::testing
