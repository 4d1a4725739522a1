#pragma once
// The bot's pilot, free of the engine: a model of the lander (its mass, gravity, drag and the
// two rockets' push directions), the flight it wants (up to a safe height, across, over the
// landing pad, and slowly down onto it), and the choice of rockets, frame by frame, that gives
// that flight's accelerations on average.
#include "engine/core/Math.h"

namespace Mars {

// What the pilot reads of the lander.
struct LanderState {
    engine::Vec2 position; // centre, world units
    engine::Vec2 velocity; // units per second
    float angle = 0;       // degrees, counter-clockwise
};

struct CraftModel {
    float mass = 1;        // kg
    float gravity = 9.81f; // downward acceleration, units per second squared
    float drag = 0;        // linear damping per second
    float thrust = 10;     // one rocket, newtons
    // The rockets' push directions in the lander's own frame (unit vectors).
    engine::Vec2 rightAxis{0, 1}, leftAxis{0, 1};
};

struct FlightGoal {
    float padX = 0;      // landing pad's centre
    float restY = 0;     // lander centre when it stands on the landing pad
    float clearY = 0;    // lowest height from which it may cross to the pad
    float cruiseY = 0;   // height it crosses at
    float alignX = 0.2f; // how close above the pad's centre it starts down
};

struct RocketChoice {
    bool left = false;
    bool right = false;
    bool operator==(const RocketChoice&) const = default;
};

// The goal for a flight from a lander resting at `startRestY` to the pad at (padX, restY),
// crossing below `ceilingY` (the lowest the lander's centre may safely rise to).
FlightGoal PlanFlight(float startRestY, float padX, float restY, float ceilingY);
// The velocity the pilot wants now.
engine::Vec2 DesiredVelocity(const LanderState& lander, const FlightGoal& goal);
// The acceleration the pilot asks for: toward the desired velocity.
engine::Vec2 WantedAcceleration(const LanderState& lander, const FlightGoal& goal);
// The lander's acceleration with these rockets firing.
engine::Vec2 Acceleration(const CraftModel& craft, const LanderState& lander, RocketChoice rockets);
// Picks the rockets frame by frame so that, on average, the lander accelerates as wanted:
// each of the four choices accelerates it one fixed way, so the pilot keeps the difference
// between what it wanted and what the lander really got, and lets the next choices make up
// for it. (Touches land a frame late and still count in the frame they rise, so what fired
// is read back from the lander rather than assumed.)
class Pilot {
  public:
    // The rockets to fire next, given those that fired since the last call.
    RocketChoice Choose(const CraftModel& craft, const LanderState& lander, const FlightGoal& goal,
                        RocketChoice fired);
    void Reset() { _owed = {}; }

  private:
    engine::Vec2 _owed; // wanted minus delivered acceleration, summed over frames
};

} // namespace Mars
