#pragma once
// Plays the rope basket through scripted taps: while the ball swings it forecasts, for the
// frame in which a tap would cut, where the ball would come down through the basket's ring,
// and taps for the frame whose landing is nearest the ring's middle. The ball moves only in
// physics steps (50 a second against 60 frames), so it follows the clock's step pattern to
// know how far the ball swings before the cut.
#include <optional>

#include "engine/core/Component.h"
#include "games/action/BasketFall/Flight.h"

namespace BasketFall {

class BasketFallBot : public engine::Behaviour {
  public:
    // How far from the ring's middle a landing may be (world units).
    float tolerance = 0.22f;

    void FixedUpdate() override { ++_steps; }
    void Update() override;

    // The landing x if the rope were cut after `seconds` more of physics, and the ring's middle.
    static std::optional<float> Forecast(float seconds);
    static std::optional<float> RingX();

    int Taps() const { return _taps; }

  private:
    int _taps = 0;
    int _waitFrames = 0; // after a tap, until the cut has been seen
    // Physics steps in this frame, and the bounds of the clock's time not yet stepped.
    int _steps = 0;
    double _lo = 0, _hi = -1;
};

} // namespace BasketFall
