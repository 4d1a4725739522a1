// The cup game's motion rules, without the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "games/puzzle/CupMonte/CupRules.h"

namespace CupMorte {
namespace {

using engine::Vec2;

TEST(CupRules, ScaleIsLargerNearTheMiddle) {
    // The scale falls evenly from 0.6 in the middle to 0.5 at 280 on either side: 140 is halfway,
    // so 0.55, and -70 a quarter of the way, so 0.575.
    struct Case {
        float x, scale;
    } cases[] = {{0, 0.6f}, {280, 0.5f}, {-280, 0.5f}, {140, 0.55f}, {-70, 0.575f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CupScale(c.x), c.scale, 1e-6f) << c.x;
}

TEST(CupRules, EveryPositionSnapsToOneOfTheThreePlaces) {
    // The side places begin beyond 100 units from the middle: x = 100 still snaps to the middle,
    // 100.5 to the right. The cases about a unit off a place stand for cups that a swap left
    // slightly out of position.
    struct Case {
        Vec2 at, place;
    } cases[] = {
        {{-280, 0}, kLeftPlace},        {{280, 0}, kRightPlace},
        {{0, -100}, kMiddlePlace},      {{-279.3f, 0.8f}, kLeftPlace},
        {{280.6f, -1.2f}, kRightPlace}, {{0.4f, -99.2f}, kMiddlePlace},
        {{100.5f, 0}, kRightPlace},     {{100, -50}, kMiddlePlace},
        {{-100, -20}, kMiddlePlace},    {{-101, 3}, kLeftPlace},
    };
    for (const Case& c : cases) {
        const Vec2 p = RestingPlace(c.at);
        // Compared exactly, since snapping must return the place itself and leave no remainder to
        // build up over later swaps.
        EXPECT_EQ(p.x, c.place.x) << c.at.x << "," << c.at.y;
        EXPECT_EQ(p.y, c.place.y) << c.at.x << "," << c.at.y;
    }
}

// Every pair of places, both ways round and both turning directions: half a circle later the
// two cups have traded places, and on the way they stay opposite each other.
TEST(CupRules, ASwapTradesTheTwoPlacesInHalfACircle) {
    for (size_t i = 0; i < kRestingPlaces.size(); ++i) {
        for (size_t j = 0; j < kRestingPlaces.size(); ++j) {
            // A place paired with itself gives no circle to turn on.
            if (i == j) continue;
            for (int coin : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << i << "->" << j << " coin " << coin);
                const Vec2 a = kRestingPlaces[i], b = kRestingPlaces[j];
                Swap s = Swap::Begin(0, 1, SwapSpeed(coin), a, b);
                EXPECT_NEAR(s.PositionA().x, a.x, 1e-3f);
                EXPECT_NEAR(s.PositionA().y, a.y, 1e-3f);
                int frames = 0;
                // The limit of 100 frames keeps a swap that never finishes from hanging the test.
                while (!s.finished && frames < 100) {
                    s.Advance(1.f / 60);
                    ++frames;
                    // The cups sit at opposite ends of a diameter, so their distance stays at
                    // twice the radius throughout the turn.
                    EXPECT_NEAR(Vec2::Distance(s.PositionA(), s.PositionB()), 2 * s.radius, 1e-2f);
                }
                // 15 radians a second: pi is passed in the 13th frame at 60 frames a second.
                EXPECT_EQ(frames, 13);
                // Each frame turns 0.25 radians, so 13 frames would give 3.25; the angle must stop
                // at pi instead, or both cups would overshoot their places. The sign depends on
                // the coin, hence the absolute value.
                EXPECT_FLOAT_EQ(std::fabs(s.phi), std::numbers::pi_v<float>);
                EXPECT_NEAR(s.PositionA().x, b.x, 1e-3f);
                EXPECT_NEAR(s.PositionA().y, b.y, 1e-3f);
                EXPECT_NEAR(s.PositionB().x, a.x, 1e-3f);
                EXPECT_NEAR(s.PositionB().y, a.y, 1e-3f);
            }
        }
    }
}

TEST(CupRules, TheCoinPicksTheTurningDirection) {
    EXPECT_EQ(SwapSpeed(0), -15);
    EXPECT_EQ(SwapSpeed(1), 15);
}

TEST(CupRules, TheLiftGoesUpAndRightAndTiltsClockwise) {
    const Vec2 from{-280, 0};
    // A full lift adds 40 to x and 280 to y and tilts by -20 degrees; half a lift gives half of
    // each. Fractions outside 0 to 1 are clamped, so -0.3 is the resting pose and 1.7 the full
    // lift.
    struct Case {
        float fraction;
        Vec2 at;
        float angle;
    } cases[] = {{0, {-280, 0}, 0},
                 {1, {-240, 280}, -20},
                 {0.5f, {-260, 140}, -10},
                 {-0.3f, {-280, 0}, 0},
                 {1.7f, {-240, 280}, -20}};
    for (const Case& c : cases) {
        const LiftPose p = LiftAt(from, c.fraction);
        EXPECT_NEAR(p.position.x, c.at.x, 1e-4f) << c.fraction;
        EXPECT_NEAR(p.position.y, c.at.y, 1e-4f) << c.fraction;
        EXPECT_NEAR(p.angle, c.angle, 1e-4f) << c.fraction;
    }
}

TEST(CupRules, FortyFiveStepsUpAndFortyFiveDown) {
    // Raising starts with a step at rest and reaches the top on index 44, while lowering has
    // already moved on its first step, to 44/45, and ends exactly at 0.
    EXPECT_EQ(RaiseFraction(0), 0);
    EXPECT_EQ(RaiseFraction(kLiftFrames - 1), 1);
    EXPECT_FLOAT_EQ(LowerFraction(0), 44.f / 45);
    EXPECT_EQ(LowerFraction(kLiftFrames - 1), 0);
    // Strict comparisons: no step may repeat the one before, so the cup moves on each of them.
    for (int i = 1; i < kLiftFrames; ++i) {
        EXPECT_GT(RaiseFraction(i), RaiseFraction(i - 1));
        EXPECT_LT(LowerFraction(i), LowerFraction(i - 1));
    }
}

} // namespace
} // namespace CupMorte
