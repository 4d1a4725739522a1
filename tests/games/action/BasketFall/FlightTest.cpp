// The forecast of swing and flight, and the basket's pull, as plain functions.
#include <gtest/gtest.h>

#include <cmath>

#include "games/action/BasketFall/Flight.h"
#include "games/action/BasketFall/Hoop.h"

namespace BasketFall::test {
namespace {

using engine::Vec2;

TEST(Swing, KeepsTheRopeLengthAndSwingsToTheOtherSide) {
    const Vec2 pivot{0, 2};
    const float length = 1.2f, g = 19.62f, angle = 60 * engine::kPi / 180;
    BallState s{pivot + Vec2{std::sin(angle), -std::cos(angle)} * length, {0, 0}};
    // Half a period of the small-swing pendulum is too short at 60 degrees; the ball reaches
    // the other side a little later, at the same height, at rest.
    const float period = 2 * engine::kPi * std::sqrt(length / g);
    float best = 1e9f, at = 0;
    for (float t = 0.4f * period; t < 0.7f * period; t += 0.002f) {
        const BallState later = AdvanceSwing(s, pivot, g, t);
        EXPECT_NEAR((later.position - pivot).Length(), length, 1e-3f);
        if (later.position.x < best) best = later.position.x, at = t;
    }
    EXPECT_NEAR(best, -length * std::sin(angle), 0.01f);
    EXPECT_GT(at, 0.5f * period);
    const BallState there = AdvanceSwing(s, pivot, g, at);
    EXPECT_NEAR(there.position.y, s.position.y, 0.01f);
    EXPECT_NEAR(there.velocity.Length(), 0, 0.1f);
    // Through the bottom at full speed, sqrt(2 g h).
    const BallState bottom = AdvanceSwing(s, pivot, g, at / 2);
    EXPECT_NEAR(bottom.position.x, 0, 0.02f);
    EXPECT_NEAR(bottom.velocity.x, -std::sqrt(2 * g * length * (1 - std::cos(angle))), 0.05f);
}

TEST(Landing, WhereTheFallCrossesTheHeight) {
    struct Case {
        BallState from;
        float height;
        float x; // NaN: never
    } cases[] = {
        {{{0, 0}, {0, 0}}, -4.905f / 2, 0},             // dropped: straight down
        {{{1, 0}, {2, 0}}, -4.905f / 2, 3},             // one second to fall, 2 per second across
        {{{0, 0}, {1, 4.905f}}, 0, 2},                  // thrown up, back at its height after 2 s
        {{{0, -3}, {1, 0}}, 0, std::nanf("")},          // below and falling: never
        {{{0, -3}, {0, 4.905f}}, -0.5f, std::nanf("")}, // tops out at -0.55
    };
    for (const Case& c : cases) {
        const auto x = LandingX(c.from, 4.905f, c.height);
        if (std::isnan(c.x)) {
            EXPECT_FALSE(x.has_value());
        } else {
            ASSERT_TRUE(x.has_value());
            EXPECT_NEAR(*x, c.x, 1e-4f);
        }
    }
}

TEST(Pull, AlongTheLineNearTheAxisStraightDownFromHalfAUnit) {
    struct Case {
        Vec2 offset;
        Vec2 force; // for a strength of 2
    } cases[] = {
        {{0, 1}, {0, 2}},
        {{0, -0.5f}, {0, -2}},
        {{0.5f, 0.5f}, {0, -2}},
        {{-0.8f, 0.1f}, {0, -2}},
        // 0.15 out: 30% of the way from the line (0.6, 0.8) towards straight down.
        {{0.15f, 0.2f}, {0.84f, 0.52f}},
    };
    for (const Case& c : cases) {
        const Vec2 f = PullForce(c.offset, 2);
        EXPECT_NEAR(f.x, c.force.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(f.y, c.force.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    }
}

} // namespace
} // namespace BasketFall::test
