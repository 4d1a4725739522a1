#pragma once
// A bare scene for the kit's tests: a camera, a game canvas of its own with a button-sized
// image that takes hits, and a probe that records the game's view of the pointer each frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "games/support/GameScene.h"

namespace kittest {

inline constexpr const char* kScene = "KitScene";
// Centre of the game canvas's own image, screen pixels.
inline constexpr engine::Vec2 kGameWidget{360, 400};

// What the game saw of the pointer, frame by frame.
class PointerProbe : public engine::Behaviour {
  public:
    int downs = 0, heldFrames = 0, ups = 0, touchFrames = 0;
    void Update() override;
};

// The shared fixture with the kit scene registered; `extra` adds objects to each build.
class KitScene : public gametest::GameScene {
  public:
    explicit KitScene(std::function<void()> extra = {}, gametest::GameOptions options = {});
    PointerProbe& Probe() const;
};

} // namespace kittest
