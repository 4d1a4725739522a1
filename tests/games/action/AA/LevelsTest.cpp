// The shipped level records against the ring's geometry, and the view that shows the ring.
#include <gtest/gtest.h>

#include <cmath>

#include "games/action/AA/AAScene.h"
#include "games/action/AA/LevelManager.h"
#include "games/common/ScreenFit.h"

namespace AA {
namespace {

// The quickest a player can fire again: one frame held, then more than 0.05 s released.
constexpr float kShotInterval = 5.f / 60;

TEST(AALevels, BallCountsRiseAndTurnsQuickenWithAlternatingDirection) {
    const auto& levels = Levels();
    ASSERT_GE(levels.size(), 10u);
    EXPECT_EQ(levels.front().totalCount, 6);
    EXPECT_EQ(levels.back().totalCount, 16);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i].levelIndex, static_cast<int>(i));
        EXPECT_NE(levels[i].rotationRoute, 0) << "a disc that never turns cannot be won";
        if (i == 0) continue;
        EXPECT_GE(levels[i].totalCount, levels[i - 1].totalCount);
        EXPECT_GT(std::fabs(levels[i].rotationRoute), std::fabs(levels[i - 1].rotationRoute));
        EXPECT_LT(levels[i].rotationRoute * levels[i - 1].rotationRoute, 0) << "direction";
    }
}

// Shot as soon as the arrival point is clear, every record's balls fit on the ring at its
// speed, the last one included.
TEST(AALevels, EveryRecordLeavesRoomBetweenItsPinnedBalls) {
    constexpr float kFrame = 1.f / 60;
    for (const LevelInfo& level : Levels()) {
        SCOPED_TRACE(level.levelIndex);
        EXPECT_GT(SpareArcDegrees(level.totalCount, kBallRadius, kPinRadius), 0);
        EXPECT_TRUE(RingHasRoom(level.totalCount, level.rotationRoute, kBallRadius, kPinRadius,
                                kBallSpeed, kFrame, kShotInterval));
    }
}

TEST(AALevels, TheRoomRuleRefusesCrowdedOrFastRings) {
    constexpr float kFrame = 1.f / 60;
    struct Case {
        int count;
        float speed;
        bool room;
    } cases[] = {
        {16, 160, true}, {24, 60, false}, {16, 900, false}, {16, 260, false}, {1, 5000, true}};
    for (const Case& c : cases)
        EXPECT_EQ(RingHasRoom(c.count, c.speed, kBallRadius, kPinRadius, kBallSpeed, kFrame,
                              kShotInterval),
                  c.room)
            << c.count << " at " << c.speed;
}

TEST(AALevels, TouchAngles) {
    EXPECT_NEAR(TouchAngleDegrees(1, 2), 60, 1e-3f);
    EXPECT_NEAR(TouchAngleDegrees(0.2f, 2), 11.478f, 1e-2f);
    EXPECT_EQ(TouchAngleDegrees(3, 2), 360);
    EXPECT_EQ(TouchAngleDegrees(0.2f, 0), 360);
}

// On a 9:16 screen the rest view is the camera of size 5 at (0, 1); on every shape the ring of
// pinned balls, the disc and the queue show whole below the menu bar.
TEST(AALevels, ThePinnedRingFitsTheScreen) {
    struct Shape {
        float w, h;
    } shapes[] = {{720, 1280}, {1536, 2048}, {1080, 2340}, {1440, 3200}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        const float aspect = s.w / s.h;
        const engine::Rect safe{0, 0, s.w, s.h};
        const float bar = ScreenFit::MenuBarShare({s.w, s.h}, safe);
        const ScreenFit::View view = ScreenFit::FitBelowBar(kPlayArea, aspect, bar);
        if (s.w == 720) {
            EXPECT_NEAR(view.orthographicSize, 5, 1e-4f);
            EXPECT_NEAR(view.centre.y, 1, 1e-4f);
        }
        const engine::Rect seen = ScreenFit::ViewRect(view.centre, view.orthographicSize, aspect);
        const float top = seen.y + seen.height * (1 - bar);
        const float reach = kPinRadius + kBallRadius;
        EXPECT_GE(kDiscCentre.x - reach, seen.x);
        EXPECT_LE(kDiscCentre.x + reach, seen.x + seen.width);
        EXPECT_LE(kDiscCentre.y + reach, top);
        // The last waiting ball of the five.
        EXPECT_GE(kFrontSlot.y - 0.6f * 4 - kBallRadius, seen.y);
    }
}

} // namespace
} // namespace AA
