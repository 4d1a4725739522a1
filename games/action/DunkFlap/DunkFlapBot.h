#pragma once
// Plays the dunk shot through scripted taps: reads the ball, the kick, the floor and the hoop's
// colliders from the game, forecasts the ball's free flight, and taps when a kick now would
// drop it through the rim from above. It holds off while the present flight does so, or while
// a kick a little later would; it kicks now when that sets up such a later kick; otherwise it
// keeps the ball cruising above the rim as it drifts toward the hoop.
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
    float floorY = -1e9f; // the floor's top
    bool playing = false;
};

class DunkFlapBot : public engine::Behaviour {
  public:
    float startDelay = 0.6f;   // seconds before the tap that lets the ball go
    float cruiseHeight = 1.1f; // the ball's centre is kicked up when it falls this low over the rim
    float margin = 0.05f;      // room kept from rim and board in a forecast
    int lookAhead = 60;        // frames of coasting tried before a later kick

    void Update() override;

    // The game as the bot sees it; none before the scene is complete or after the win.
    static std::optional<Reading> Read();
    // Whether to tap now, given the state after the frame in which the tap would land.
    bool WantsTap(const Reading& now) const;
    int Taps() const { return _taps; }

  private:
    // Whether, coasting from `from`, a kick within the look-ahead drops the ball in.
    bool KickLaterDrops(FlightState from, const Reading& now) const;
    void TapScreen();

    float _waited = 0;
    int _cooldown = 0; // frames until the last tap has landed
    int _taps = 0;
};

} // namespace DunkFlap
