#pragma once
// Plays the duel through scripted input: it reads where the bow and the opponent are, solves
// the ballistic shot through the opponent's middle, and pulls back on the screen like a player
// (press, drag over a few frames, release), one arrow at a time.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "games/action/ArrowDuel/Ballistics.h"

namespace ArrowDuel {

class ArrowDuelBot : public engine::Behaviour {
  public:
    float startPause = 0.9f;    // seconds before the first shot (the hint shows)
    float dragSeconds = 0.4f;   // the pull
    float holdSeconds = 0.15f;  // still at full pull before letting go
    float preferredSpeed = 21;  // units per second: a visible arc, quick to land
    float settleSeconds = 0.9f; // after the predicted flight, before trying again

    void Start() override;
    int Shots() const { return _shots; }

  private:
    engine::Routine Play();
    int _shots = 0;
};

// The shot through the opponent's middle from the bow as it stands now, at the speed nearest
// `preferredSpeed` that reaches it (none without archers or out of reach).
std::optional<Shot> SolveStrike(float preferredSpeed);
// Screen pixels of the press and the release of a pull that fires `shot`.
void PullFor(const Shot& shot, engine::Vec2& press, engine::Vec2& release);

} // namespace ArrowDuel
