#pragma once
// The celebration sun: shown at the win point, it spins a fixed angle per frame, grows to full
// size in half a second, then pulses. Persistent, one live copy; it sits on the sun's picture
// under a canvas of its own.
#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

// One frame of the sun on `sun`'s local rotation and scale, with the caller's animation state.
void SunAnimationStep(engine::Transform& sun, bool& enlarging, bool& bouncing, int& frame,
                      float deltaTime);

class SunAnimation : public engine::Behaviour, public engine::Singleton<SunAnimation> {
  public:
    // The animation state shared by every use, kept with the engine.
    static bool& Enlarging() { return State().Enlarging; }
    static bool& Bouncing() { return State().Bouncing; }
    static int& Frame() { return State().Frame; }

    // Its own canvas: shown while active, drawn through the camera of the game just won,
    // behind the other canvases.
    engine::ObjectRef<engine::ui::Canvas> canvas;

    // position: reference-canvas units (720 x 1280, origin bottom-left).
    static void Activate(engine::Vec2 position);
    static void Deactivate();

    void Awake() override;
    void Update() override;

  private:
    struct Pulse {
        bool Enlarging = true;
        bool Bouncing = false;
        int Frame = 0;
    };
    static Pulse& State() { return engine::EngineState<Pulse>(); }
};
