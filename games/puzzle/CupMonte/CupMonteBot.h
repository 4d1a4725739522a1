#pragma once
// Plays the cup game through scripted taps: a tap starts the round, it watches which cup goes
// up over the ball while the ball is shown, keeps its eye on that cup through the swaps, and
// taps it once a pick is accepted.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace CupMorte {

class CupMonteBot : public engine::Behaviour {
  public:
    // Seconds before the first tap and before a pick, long enough for a player to follow.
    float startPause = 0.6f;
    float pickPause = 0.35f;
    // Picks a wrong cup this many times first (the replay is part of the game too).
    int32_t wrongPicks = 0;

    void Start() override;
    // The cup it saw the ball under, or -1 before the show.
    int32_t Followed() const { return _followed; }
    int32_t Picks() const { return _picks; }

  private:
    engine::Routine Play();
    void Watch();
    void Update() override { Watch(); }

    int32_t _followed = -1;
    int32_t _picks = 0;
};

// Screen pixels of a cup's centre (index into the controller's cups), or of the canvas point
// under the ball's resting place when the cup is missing.
engine::Vec2 CupScreenPoint(int32_t index);

} // namespace CupMorte
