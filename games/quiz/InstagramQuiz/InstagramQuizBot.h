#pragma once
// Plays the sorting quiz through scripted drags: it reads each slot's name and each card's name
// from the controller and drags every free card onto the slot it belongs to.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace InstagramQuiz {

class InstagramQuizBot : public engine::Behaviour {
  public:
    float startPause = 0.8f; // seconds before the first drag
    float dropPause = 0.4f;  // seconds between drags
    int moveFrames = 12;     // frames a drag takes

    void Start() override;
    int Drags() const { return _drags; }

  private:
    engine::Routine Play();
    int _drags = 0;
};

} // namespace InstagramQuiz
