#pragma once
// Plays the dunk shot through scripted taps: reads the ball, the kick and the hoop's colliders
// from the game, forecasts the ball's free flight, and taps when a kick now would drop it
// through the rim from above, holds off while the present flight does, and otherwise keeps the
// ball cruising above the rim as it drifts toward the hoop.
#include <optional>

#include "engine/core/Component.h"
#include "games/action/DunkFlap/Flight.h"

namespace DunkFlap {

struct Reading {
    FlightState ball;
    BallModel model;
    HoopShape hoop;
    engine::Vec2 kick;
    float topLimit = 0;
    bool playing = false;
};

class DunkFlapBot : public engine::Behaviour {
  public:
    float startDelay = 0.6f;   // seconds before the tap that lets the ball go
    float cruiseHeight = 1.1f; // the ball's centre is kicked up when it falls this low over the rim
    float margin = 0.05f;      // room kept from rim and board in a forecast

    void Update() override;

    // The game as the bot sees it; none before the scene is complete or after the win.
    static std::optional<Reading> Read();
    // Whether to tap now, given the state after the frame in which the tap would land.
    bool WantsTap(const Reading& now) const;
    int Taps() const { return _taps; }

  private:
    void TapScreen();

    float _waited = 0;
    int _cooldown = 0; // frames until the last tap has landed
    int _taps = 0;
};

} // namespace DunkFlap
