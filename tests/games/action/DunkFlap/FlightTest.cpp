// The bot's forecast: free flight with the side wrap, and clean drops through the rim.
#include <gtest/gtest.h>

#include "games/action/DunkFlap/Flight.h"

namespace DunkFlap {
namespace {

using engine::Vec2;

// The scene's hoop facing right with its rim's middle at the origin, and its ball.
const HoopShape kHoop{{-0.72f, 0}, {0.72f, 0}, 0.07f, {-0.92f, -0.2f, 0.12f, 1.5f}};
const BallModel kBall{15.7f, 0.42f, 3.14f};

TEST(Flight, FallsUnderGravityAndWrapsAtTheSides) {
    const FlightState up = Fly({{0, 0}, {0, 6}}, kBall, 0.5f);
    // Stepped like the physics (velocity first), a little under the exact parabola.
    EXPECT_NEAR(up.position.y, 6 * 0.5f - 0.5f * 15.7f * 0.25f, 0.1f);
    EXPECT_NEAR(up.velocity.y, 6 - 15.7f * 0.5f, 1e-3f);
    const FlightState out = Fly({{-3.1f, 0}, {-3, 0}}, kBall, 0.05f);
    EXPECT_GT(out.position.x, 3);
    EXPECT_FLOAT_EQ(out.velocity.x, -3);
}

TEST(Flight, DropsThroughOnlyCleanlyBetweenTheRimEnds) {
    struct Case {
        const char* name;
        FlightState start;
        BallModel ball;
        bool drops;
    } cases[] = {
        {"straight down the middle", {{0, 1.5f}, {0, 0}}, kBall, true},
        {"a little off the middle", {{0.15f, 1.5f}, {0, 0}}, kBall, true},
        {"too far toward the front", {{0.3f, 1.5f}, {0, 0}}, kBall, false},
        {"onto the front rim", {{0.72f, 1.5f}, {0, 0}}, kBall, false},
        {"into the board", {{0.3f, 1.2f}, {-6, 0}}, kBall, false},
        {"beside the hoop", {{2, 1}, {0, 0}}, kBall, false},
        {"up through the ring and back down", {{0, -0.6f}, {0, 6}}, kBall, true},
        {"arcing in over the front rim", {{1.7f, 0.6f}, {-2, 6.5f}}, kBall, true},
        {"a ball too wide for the ring", {{0, 1.5f}, {0, 0}}, {15.7f, 0.7f, 3.14f}, false},
        {"rising past without coming down in time", {{0, 1}, {0, 30}}, kBall, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropsThrough(c.start, c.ball, kHoop, 0.05f), c.drops) << c.name;
}

} // namespace
} // namespace DunkFlap
