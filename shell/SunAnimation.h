#pragma once
// Screens are drawn in a later change.
// The celebration sun: shown at the win point, it spins a fixed angle per frame, grows to full
// size in half a second, then pulses. Persistent, one live copy.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// One frame of the sun on `sun`'s local rotation and scale, with the caller's animation state.
void SunAnimationStep(engine::Transform& sun, bool& enlarging, bool& bouncing, int& frame,
                      float deltaTime);

class SunAnimation : public engine::Behaviour, public engine::Singleton<SunAnimation> {
  public:
    static inline bool Enlarging = true;
    static inline bool Bouncing = false;
    static inline int Frame = 0;

    // Its canvas: shown while active, drawn through the camera of the game just won, behind
    // the other canvases.
    bool canvasEnabled = false;
    int sortingOrder = -1;
    engine::ObjectRef<engine::Camera> renderCamera;
    // Position of the sun on the reference canvas (720 x 1280 units, origin bottom-left).
    engine::Vec2 anchoredPosition;

    // position: reference-canvas units.
    static void Activate(engine::Vec2 position);
    static void Deactivate();

    void Awake() override;
    void Update() override;
};
