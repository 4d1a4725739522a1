// The flight model and the line planner, without frames: every throw the level can serve can be
// dunked with one drawn line, and a second ball of the attempt with one more.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/action/LineHoop/DunkPlanner.h"
#include "games/action/LineHoop/LineHoopBot.h"
#include "games/action/LineHoop/LineHoopScene.h"

namespace LineHoop {
namespace {

using engine::Vec2;

constexpr float kServeY = -35;

PlanLimits BotLimits() {
    return LineHoopBot::LimitsFor(LineHoopBot{}.strokeFrames);
}

TEST(ThrowSpeed, FollowsTheBasketHeight) {
    struct Case {
        float y, speed;
    } cases[] = {{-15, 80}, {-6, 86.06f}, {0, 89.21f}, {14, 95.82f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ThrowSpeed(c.y), c.speed, 0.01f) << c.y;
}

TEST(Fly, ScoresMissesAndBounces) {
    const Court court = SceneCourt();
    const std::vector<Vec2> basket = {{0, 0}};
    const std::vector<Polyline> none;
    const std::vector<Polyline> floor = {{{-6, -10}, {6, -10}}};
    struct Case {
        const char* name;
        Vec2 from, velocity;
        const std::vector<Polyline>& lines;
        int basket;
        bool rim, lost;
        int bounces;
    } cases[] = {
        {"dropped through the middle", {0, 6}, {0, 0}, none, 0, false, false, 0},
        {"dropped onto a knob", {court.rimHalfWidth, 6}, {0, 0}, none, -1, true, false, 0},
        {"thrown up beside the basket", {9, kServeY}, {0, ThrowSpeed(0)}, none, -1, false, true, 0},
        {"thrown up into the net from below", {0, -10}, {0, 40}, none, 0, false, false, 0},
        {"dropped onto a floor line", {3, -2}, {0, 0}, floor, -1, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Flight f = Fly(court, c.from, c.velocity, basket, c.lines, 4);
        EXPECT_EQ(f.basket, c.basket);
        EXPECT_EQ(f.rim, c.rim);
        EXPECT_EQ(f.lost, c.lost);
        EXPECT_GE(f.bounces, c.bounces);
    }
}

struct Throw {
    bool edge;
    Vec2 basket;
    float ballX;
};

// The serve's ranges: edge baskets 10 to 14 out on either side, middle ones within 5 of the
// middle, heights -6 to 14; balls 9 to 14 out for middle baskets, within 6 for edge ones.
std::vector<Throw> EveryKindOfThrow() {
    std::vector<Throw> out;
    const float heights[] = {-6, -1, 4, 9, 14};
    for (float side : {-1.f, 1.f})
        for (float y : heights)
            for (float f : {0.f, 0.5f, 1.f})
                for (float g : {0.f, 0.5f, 1.f}) {
                    out.push_back({false, {-5 + 10 * f, y}, -side * (9 + 5 * g)});
                    out.push_back({true, {side * (10 + 4 * f), y}, -6 + 12 * g});
                }
    return out;
}

TEST(PlanDeflector, DunksEveryKindOfThrowWithOneLine) {
    const Court court = SceneCourt();
    const PlanLimits limits = BotLimits();
    for (const Throw& t : EveryKindOfThrow()) {
        SCOPED_TRACE(::testing::Message()
                     << (t.edge ? "edge" : "middle") << " basket at " << t.basket.x << ","
                     << t.basket.y << ", ball at " << t.ballX);
        const std::vector<Vec2> baskets = {t.basket};
        const Vec2 from{t.ballX, kServeY}, velocity{0, ThrowSpeed(t.basket.y)};
        // Thrown beside the basket, it misses on its own.
        const Flight alone = Fly(court, from, velocity, baskets, {});
        EXPECT_LT(alone.basket, 0);
        const std::optional<Deflector> plan =
            PlanDeflector(court, from, velocity, baskets, {}, limits);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->flight.basket, 0);
        EXPECT_GE(plan->flight.rimClearance, limits.minClearance);
        // The line lies where it can be drawn, clear of the ball while it is drawn.
        EXPECT_TRUE(limits.drawable.Contains(plan->from));
        EXPECT_TRUE(limits.drawable.Contains(plan->to));
        EXPECT_NEAR(Vec2::Distance(plan->from, plan->to), limits.length, 1e-3f);
        const std::vector<Polyline> drawn = {{plan->from, plan->to}};
        const Flight check = Fly(court, from, velocity, baskets, drawn);
        EXPECT_EQ(check.basket, 0);
        EXPECT_GE(check.seconds, limits.earliestSeconds);
    }
}

// Two balls per attempt: the second is served wherever it may be, with the first ball's line
// still in place, and needs at most one line more (two of the three).
TEST(PlanDeflector, DunksTheSecondBallWithTheFirstLineInPlace) {
    const Court court = SceneCourt();
    const PlanLimits limits = BotLimits();
    struct Attempt {
        std::vector<Vec2> baskets;
        float x1, x2;
        int aimed2;
    };
    std::vector<Attempt> attempts;
    for (float y : {-6.f, 4.f, 14.f})
        for (float bx : {-5.f, 0.f, 5.f})
            for (float x1 : {9.f, 14.f})
                for (float x2 : {9.f, 11.5f, 14.f})
                    attempts.push_back({{{bx, y}}, x1, -x2, 0});
    for (float y1 : {-6.f, 14.f})
        for (float y2 : {-6.f, 4.f, 14.f})
            for (float x1 : {-6.f, 0.f, 6.f})
                for (float x2 : {-6.f, -3.f, 0.f, 3.f, 6.f})
                    attempts.push_back({{{14, y1}, {-12, y2}}, x1, x2, 1});
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(::testing::Message()
                     << "first basket " << a.baskets[0].x << "," << a.baskets[0].y << ", balls at "
                     << a.x1 << " and " << a.x2);
        const std::optional<Deflector> first = PlanDeflector(
            court, {a.x1, kServeY}, {0, ThrowSpeed(a.baskets[0].y)}, a.baskets, {}, limits);
        ASSERT_TRUE(first);
        const std::vector<Polyline> drawn = {{first->from, first->to}};
        const Vec2 from{a.x2, kServeY}, velocity{0, ThrowSpeed(a.baskets[a.aimed2].y)};
        const Flight as = Fly(court, from, velocity, a.baskets, drawn);
        if (as.basket >= 0 && !as.rim) continue; // the first line serves it too
        const std::optional<Deflector> second =
            PlanDeflector(court, from, velocity, a.baskets, drawn, limits);
        ASSERT_TRUE(second);
        EXPECT_GE(second->flight.basket, 0);
    }
}

} // namespace
} // namespace LineHoop
