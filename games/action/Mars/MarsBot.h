#pragma once
// Flies the lander through scripted touches: reads the lander's position, velocity and angle,
// its body and rockets, the pads and the hazards from the game, asks the pilot which rockets to
// fire, and holds a finger on the left or right half of the screen for each. The first press
// launches the lander.
#include "engine/core/Component.h"
#include "games/action/Mars/FlightController.h"

namespace Mars {

// Everything the pilot needs from the running game.
struct FlightReading {
    CraftModel craft;
    LanderState lander;
    FlightGoal goal;
};

class MarsBot : public engine::Behaviour {
  public:
    float launchDelay = 0.5f; // seconds on the pad before the launching press

    void Update() override;
    void OnDisable() override;

    // The game's current flight, or false before the level is built.
    static bool ReadFlight(FlightReading& out);
    // Where a finger holds the left (0) or right (1) rocket, screen pixels.
    static engine::Vec2 FingerPosition(int side);

    bool Holding(int side) const { return _held[side]; }

  private:
    void Hold(int side, bool on);

    Pilot _pilot;
    bool _held[2] = {false, false};
    float _waited = 0;
};

} // namespace Mars
