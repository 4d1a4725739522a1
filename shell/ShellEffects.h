#pragma once
// Small motions that make the shell's screens feel alive; purely decorative.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns steadily (degrees per second of game time; negative turns clockwise).
class Spin : public engine::Behaviour {
  public:
    float degreesPerSecond = -180;
    void Update() override;
};

// Breathes: the scale swings around its start value.
class Pulse : public engine::Behaviour {
  public:
    float amount = 0.06f; // share of the scale
    float period = 1.2f;  // seconds
    void Awake() override;
    void Update() override;

  private:
    engine::Vec3 _base{1, 1, 1};
    float _time = 0;
};

// Grows from a little smaller to its size each time it is shown.
class PopInOnEnable : public engine::Behaviour {
  public:
    float from = 0.8f;
    float seconds = 0.22f;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Vec3 _base{1, 1, 1};
    float _time = 0;
};
