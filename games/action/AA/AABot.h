#pragma once
// Plays the ring shooter through scripted taps: it fires when the point where the next ball
// will reach the ring is clear of every pinned ball by the time it gets there, and never while
// a ball is still flying.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "games/action/AA/SmallBallActionManager.h"

namespace AA {

class AABot : public engine::Behaviour {
  public:
    // Frames between taps: the press, the release, and the release the game needs before it
    // takes the next press.
    int32_t tapFrames = 6;

    void Update() override;
    int32_t Taps() const { return _taps; }
    // Whether a shot fired now would arrive clear of the pinned and flying balls; the front ball
    // moved `frontStep` up in the last frame.
    static bool ArrivalClear(float frontStep = 0);

  private:
    int32_t _cooldown = 20;
    int32_t _taps = 0;
    engine::ObjectRef<SmallBallActionManager> _front;
    float _frontY = 0;
};

} // namespace AA
