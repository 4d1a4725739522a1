// The pilot on its own: the flight it plans and a point-mass lander it steers onto the pad.
#include <gtest/gtest.h>

#include <cmath>

#include "games/action/Mars/FlightController.h"

namespace Mars {
namespace {

using engine::Vec2;

// The scene's lander: 2 kg at 0.4 g with drag 1, rockets leaning 20 degrees outward.
CraftModel SceneCraft() {
    CraftModel craft;
    craft.mass = 2;
    craft.gravity = 0.4f * 9.81f;
    craft.drag = 1;
    const float s = std::sin(20 * engine::kDeg2Rad), c = std::cos(20 * engine::kDeg2Rad);
    craft.rightAxis = {s, c};
    craft.leftAxis = {-s, c};
    return craft;
}

TEST(MarsPilot, PlansAboveTheHigherPadAndUnderTheCeiling) {
    FlightGoal low = PlanFlight(-3.5f, 1.9f, -2.f, 10);
    EXPECT_FLOAT_EQ(low.clearY, -1.7f);
    EXPECT_FLOAT_EQ(low.cruiseY, -1.25f);
    FlightGoal high = PlanFlight(3.785f, 1.9f, 0.f, 4.2f);
    EXPECT_FLOAT_EQ(high.cruiseY, 4.2f);
    EXPECT_FLOAT_EQ(high.clearY, 4.085f);

    // Below the pads' edges it only climbs; over the pad it sinks, slowly near the deck.
    LanderState lander;
    lander.position = {-1.9f, -2.5f};
    EXPECT_EQ(DesiredVelocity(lander, low).x, 0.f);
    EXPECT_GT(DesiredVelocity(lander, low).y, 0.f);
    lander.position = {1.85f, low.restY + 0.05f};
    EXPECT_LT(DesiredVelocity(lander, low).y, 0.f);
    EXPECT_GE(DesiredVelocity(lander, low).y, -0.21f);
}

// Flies a point mass at 60 frames per second until it comes down to the pad's height over the
// pad (there is no ground: a lander that sinks anywhere else flies on and fails the check).
struct Flight {
    Vec2 position, velocity;
    float seconds = 0;
};
Flight Fly(const CraftModel& craft, const FlightGoal& goal, Vec2 from) {
    Pilot pilot;
    LanderState lander;
    lander.position = from;
    RocketChoice fired;
    float t = 0;
    const float dt = 1.f / 60;
    auto landed = [&] {
        return std::fabs(lander.position.x - goal.padX) < 0.5f && lander.position.y <= goal.restY;
    };
    while (t < 30 && !landed()) {
        fired = pilot.Choose(craft, lander, goal, fired);
        lander.velocity += Acceleration(craft, lander, fired) * dt;
        lander.position += lander.velocity * dt;
        t += dt;
    }
    return {lander.position, lander.velocity, t};
}

TEST(MarsPilot, SteersAPointMassDownOntoThePad) {
    const CraftModel craft = SceneCraft();
    struct Case {
        float startRest, padRest;
    };
    const Case cases[] = {{-3.6f, -3.6f}, {-3.6f, 3.7f}, {3.7f, -3.6f}, {0, 1}, {2, -1}};
    for (const Case& c : cases) {
        const FlightGoal goal = PlanFlight(c.startRest, 1.9f, c.padRest, 4.7f);
        const Flight f = Fly(craft, goal, {-1.9f, c.startRest});
        EXPECT_LT(f.seconds, 20.f) << c.startRest << " -> " << c.padRest;
        EXPECT_NEAR(f.position.x, 1.9f, 0.25f) << c.startRest << " -> " << c.padRest;
        EXPECT_LT(f.velocity.Length(), 0.316f) << c.startRest << " -> " << c.padRest;
    }
}

TEST(MarsPilot, ChoosesBothRocketsToClimbAndOneToSlide) {
    const CraftModel craft = SceneCraft();
    const FlightGoal goal = PlanFlight(-3, 1.9f, 2, 4.7f);
    Pilot climb;
    LanderState lander;
    lander.position = {-1.9f, -3};
    EXPECT_EQ(climb.Choose(craft, lander, goal, {}), (RocketChoice{true, true}));
    // High enough and far to the left of the pad: the right rocket pushes it right.
    Pilot slide;
    lander.position = {-1.9f, goal.cruiseY};
    EXPECT_EQ(slide.Choose(craft, lander, goal, {}), (RocketChoice{false, true}));
}

} // namespace
} // namespace Mars
