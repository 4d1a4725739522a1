#pragma once
// Plays the age quiz through scripted taps: it closes the first-visit hint, waits until the
// keypad takes digits, reads the person's age from the game and types its two digits.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace AgeQuiz {

class AgeQuizBot : public engine::Behaviour {
  public:
    float startPause = 0.8f; // seconds before the first tap
    float tapPause = 0.35f;  // seconds between taps

    void Start() override;
    int Taps() const { return _taps; }

  private:
    engine::Routine Play();
    int _taps = 0;
};

} // namespace AgeQuiz
