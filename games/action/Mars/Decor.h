#pragma once
// Small motions that make the scene feel alive; none of them changes the game.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Renderer.h"

namespace Mars {

// Shows a flame only while it is slid out of its nozzle, and makes it flicker.
class FlameFlicker : public engine::Behaviour {
  public:
    float offY = 0.129f; // local height when its rocket is off
    float onY = 0.007f;  // and fully on
    engine::ObjectRef<engine::Renderer> flame;

    void Awake() override;
    void LateUpdate() override;

  private:
    float _phase = 0;
};

// Pulses a renderer's alpha (pad lamps).
class Blink : public engine::Behaviour {
  public:
    float period = 1.2f; // seconds
    float low = 0.35f;   // alpha at the dimmest
    float offset = 0;    // seconds

    void LateUpdate() override;
};

// Bobs an object up and down around where it was placed (the landing marker).
class Bob : public engine::Behaviour {
  public:
    float amplitude = 0.12f; // world units
    float period = 1.4f;     // seconds

    void Start() override;
    void LateUpdate() override;

  private:
    float _baseY = 0;
};

} // namespace Mars
