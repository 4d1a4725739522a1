#pragma once
// The slicer's scene on the shared game fixture, with strokes in world points and readers for
// the shape and the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "games/action/SliceHalf/GameManager.h"
#include "games/action/SliceHalf/SliceHalfScene.h"
#include "games/action/SliceHalf/Slicer.h"
#include "games/action/SliceHalf/TouchController.h"
#include "games/support/GameScene.h"

namespace SliceHalf::testing {

class SliceScene : public gametest::GameScene {
  public:
    using Options = gametest::GameOptions;
    explicit SliceScene(Options options)
        : GameScene(kSceneName, &RegisterGame_SliceHalf, options) {}
    SliceScene() : SliceScene(Options{}) {}

    // Press at `from`, drag to `to` over `frames` frames, release (world points), then one
    // more frame so the release is handled.
    void Stroke(engine::Vec2 from, engine::Vec2 to, int frames = 6);
    // A press and release at one point (world).
    void Tap(engine::Vec2 at);

    const std::string& Scene() const { return ActiveScene(); }
    // Outline of the placed shape (world, the shape stands at its position).
    std::vector<engine::Vec2> ShapeOutline() const;
    std::string Label1() const;
    std::string Label2() const;
};

engine::Vec2 ToScreen(engine::Vec2 world);

} // namespace SliceHalf::testing
