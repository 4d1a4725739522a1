#pragma once
// Plays the memory game through scripted taps: it reads every card's picture identity from the
// game's state and turns the cards two by two, always a matching pair.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace MatchMemory {

class MatchMemoryBot : public engine::Behaviour {
  public:
    // Seconds before the first tap (the deck is dealt in the first frame) and between taps,
    // long enough for a player to follow the flips.
    float startPause = 0.8f;
    float tapPause = 0.45f;

    void Start() override;
    // Taps made so far.
    int Taps() const { return _taps; }

  private:
    engine::Routine Play();
    int _taps = 0;
};

// Screen pixels of a world point as the main camera sees it.
engine::Vec2 ScreenPointOf(engine::Vec3 world);

} // namespace MatchMemory
