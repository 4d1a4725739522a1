#pragma once
// The flight of a ball among drawn lines and baskets, and the search for one deflecting line
// that sends a thrown ball into a basket. Plain functions without frames: the bot plans with
// them and the tests prove with them that every throw can be dunked.
//
// The flight is integrated as the physics does it (velocity first, then position, once per
// fixed step), so predicted and simulated paths meet at every step. Drawn lines are
// frictionless bands of `lineRadius` around their polyline: a ball keeps the velocity along
// the band and gives back `bounciness` of the velocity into it.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace LineHoop {

// The physical values a flight depends on (world units, seconds).
struct Court {
    float gravity = 78.48f; // downward acceleration of a ball
    float step = 0.02f;     // the fixed physics step
    float ballRadius = 1.1f;
    float bounciness = 0.7f; // restitution of a ball on a drawn line
    float lineRadius = 0.5f;
    float rimHalfWidth = 2.3f; // from a basket's centre to each rim knob's centre
    float rimRadius = 0.25f;
    engine::Vec2 netOffset{0, -0.9f}; // the scoring trigger's box, relative to the basket
    engine::Vec2 netSize{3.2f, 0.8f};
    float lostHeight = -45; // below it a ball is out of the world
};

using Polyline = std::vector<engine::Vec2>;

// The throw speed of a ball aimed at a basket at height `basketY` (units per second).
float ThrowSpeed(float basketY);

struct Flight {
    int basket = -1;         // the basket the ball dropped into, -1 for none
    bool rim = false;        // it touched a rim knob before (or instead of) scoring
    bool lost = false;       // it fell out of the world
    float seconds = 0;       // until it scored, was lost or the flight was given up
    int bounces = 0;         // on drawn lines
    float rimClearance = 99; // closest approach to a rim knob before scoring, beyond touching
};

// Follows a ball from `position` with `velocity` until it scores, touches a rim, is lost or
// `maxSeconds` have passed.
Flight Fly(const Court& court, engine::Vec2 position, engine::Vec2 velocity,
           std::span<const engine::Vec2> baskets, std::span<const Polyline> lines,
           float maxSeconds = 5);

// Where a new line may go.
struct PlanLimits {
    float earliestSeconds = 0; // the ball may meet the new line no sooner than this
    engine::Rect drawable{-1e9f, -1e9f, 2e9f, 2e9f}; // both ends of the line inside it
    float length = 4;                                // of the drawn line
    // Room wanted between the ball and the rim knobs; when no line leaves that much, the
    // roomiest line that still scores.
    float minClearance = 0.3f;
};

struct Deflector {
    engine::Vec2 from, to; // the line's ends, drawn from `from`
    Flight flight;         // the predicted flight with the line in place
};

// A straight line that the ball meets on its way (as the lines already drawn shape it) and
// that deflects it into a basket, the drawn lines left in place. Among the lines found, the one
// with the most room at the rim and then the quickest dunk. None when no such line exists.
std::optional<Deflector> PlanDeflector(const Court& court, engine::Vec2 position,
                                       engine::Vec2 velocity, std::span<const engine::Vec2> baskets,
                                       std::span<const Polyline> lines, const PlanLimits& limits);

} // namespace LineHoop
