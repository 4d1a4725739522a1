#pragma once
// The rope basket's scene.
#include "engine/core/SceneObject.h"

namespace BasketFall {

class Ball;
class Hoop;
class NinjaEffect;
class Rope;

inline constexpr const char* kSceneName = "BasketFall";

// World layout (units): the rope hangs from the plank's pivot, the basket's ring stands below.
inline constexpr float kPivotY = 2.5f;
inline constexpr float kRingY = -1.7f;
inline constexpr float kFloorTop = -3.3f;

// What moves and collides: the pivot with the ball on its rope, the rope line, the blade, the
// basket at its scene place and the floor. The scene builder adds the rest; tests of the
// physics build only this.
struct Stage {
    Ball* ball = nullptr;
    Rope* rope = nullptr;
    NinjaEffect* blade = nullptr;
    Hoop* hoop = nullptr;
    engine::SceneObject* floor = nullptr;
};
Stage BuildStage();

// Builds the scene's objects (the registered builder).
void BuildScene();

} // namespace BasketFall

// Registers the scene under its name (replaces the shell's placeholder).
void RegisterGame_BasketFall();
