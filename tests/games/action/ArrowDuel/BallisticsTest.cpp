// The duel's frame-free rules: heights, power, aim, the aim line's cap, the stepped flight the
// bot predicts, its solver, and the framing of the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "games/action/ArrowDuel/Ballistics.h"
#include "games/action/ArrowDuel/StageFraming.h"

namespace ArrowDuel {
namespace {

using engine::Vec2;

TEST(ArrowDuelRules, HeightRangeGrowsToMaxRangeAtLevelTen) {
    struct Case {
        int level;
        float range;
    };
    for (Case c : {Case{0, 0}, {1, 1.3f}, {5, 6.5f}, {10, 13}, {12, 13}, {-3, 0}})
        EXPECT_FLOAT_EQ(HeightRange(c.level, 13), c.range) << "level " << c.level;
}

TEST(ArrowDuelRules, PowerIsTheDragOverAFifthOfTheScreenWidth) {
    struct Case {
        Vec2 end;
        float power;
        float force;
    };
    const Vec2 start{300, 500};
    for (Case c : {Case{start, 0, 5},
                   {start + Vec2{72, 0}, 0.5f, 15},
                   {start + Vec2{0, -144}, 1, 25},
                   {start + Vec2{-400, 300}, 1, 25}}) {
        const float power = ShotPower(start, c.end, 720, 0.2f);
        EXPECT_NEAR(power, c.power, 1e-5f);
        EXPECT_NEAR(ShotForce(power, 25), c.force, 1e-4f);
    }
}

TEST(ArrowDuelRules, AimPointsAgainstTheDragAndMirrorsWhenAimingLeft) {
    struct Case {
        Vec2 drag;
        float degrees;
        float mirror;
    };
    for (Case c : {Case{{-10, 0}, 0, 1},
                   {{-10, -10}, 45, 1},
                   {{0, -10}, 90, -1},  // v.x == 0 counts as aiming left
                   {{10, 0}, -180, -1}, // -0 over -10: the lower side of the turn
                   {{10, 10}, -135, -1}}) {
        EXPECT_NEAR(AimAngle(c.drag) * kRadToDeg, c.degrees, 1e-3f);
        EXPECT_EQ(AimMirrorY(c.drag), c.mirror);
    }
    // A tap has no drag: the aim turns straight back.
    EXPECT_NEAR(std::fabs(AimAngle({0, 0})), engine::kPi, 1e-6f);
}

TEST(ArrowDuelRules, AimLineStopsGrowingAtFullPower) {
    const Vec2 start{100, 100};
    EXPECT_EQ(CapDrag(start, {150, 100}, 144), (Vec2{150, 100}));
    const Vec2 capped = CapDrag(start, {100 + 300, 100 + 400}, 144);
    EXPECT_NEAR((capped - start).Length(), 144, 1e-3f);
    EXPECT_NEAR(capped.x, 100 + 144 * 0.6f, 1e-3f);
}

// The physics world's integration: velocity first, then position.
Vec2 Stepped(Vec2 p, Vec2 v, Vec2 g, float h, int n) {
    for (int i = 0; i < n; ++i) {
        v += g * h;
        p += v * h;
    }
    return p;
}

TEST(ArrowDuelRules, FlightPositionFollowsTheSteppedIntegration) {
    const Vec2 g{0, -9.81f};
    for (int n : {1, 10, 50, 120}) {
        const Vec2 expected = Stepped({1, 2}, {14, 9}, g, 0.02f, n);
        const Vec2 got = FlightPosition({1, 2}, {14, 9}, g, 0.02f, 0.02f * n);
        EXPECT_NEAR(got.x, expected.x, 1e-3f) << n;
        EXPECT_NEAR(got.y, expected.y, 2e-3f) << n;
    }
}

TEST(ArrowDuelRules, SolvedShotsPassThroughTheTarget) {
    struct Case {
        Vec2 target;
        float speed;
    };
    const Vec2 pivot{-4.2f, 1.75f};
    for (Case c : {Case{{4.2f, 1.5f}, 21},
                   {{4.2f, 14.5f}, 25},
                   {{4.2f, -11.5f}, 12},
                   {{-12, 3}, 18},
                   {{4.2f, 27.5f}, 25}}) {
        ShotProblem p{pivot, 0.95f, c.target, 9.81f, 0.02f};
        auto shot = SolveShot(p, c.speed);
        ASSERT_TRUE(shot) << c.target.x << "," << c.target.y;
        const Vec2 dir{std::cos(shot->angle), std::sin(shot->angle)};
        const int n = static_cast<int>(std::lround(shot->time / 0.02f));
        // Over the steps around the predicted time the arrow passes the target closely.
        float best = 1e9f;
        for (int k = n - 2; k <= n + 2; ++k)
            best =
                std::min(best, (Stepped(pivot + dir * 0.95f, dir * c.speed, {0, -9.81f}, 0.02f, k) -
                                c.target)
                                   .Length());
        // Within half a step's travel (the arrow is never faster than 26 units per second here).
        EXPECT_LT(best, 0.27f);
    }
}

TEST(ArrowDuelRules, SolverTakesTheFlatterPathAndReportsOutOfReach) {
    ShotProblem p{{0, 0}, 0, {10, 0}, 9.81f, 0};
    auto shot = SolveShot(p, 20);
    ASSERT_TRUE(shot);
    // sin(2a) = g x / v^2: the two roots are about 7.1 and 82.9 degrees.
    EXPECT_NEAR(shot->angle * kRadToDeg, 0.5f * std::asin(9.81f * 10 / 400) * kRadToDeg, 0.05f);
    EXPECT_FALSE(SolveShot({{0, 0}, 0, {100, 0}, 9.81f, 0}, 10));
    // Out of reach at the preferred speed: a faster one is found.
    auto faster = SolveShot({{0, 0}, 0, {50, 0}, 9.81f, 0}, 10, 5, 25);
    ASSERT_TRUE(faster);
    EXPECT_GE(faster->speed * faster->speed, 9.81f * 50);
}

// The three phone shapes: 9:16, 4:3 and 9:19.5, with the menu bar's share of each height and
// the height in reference units (the reference canvas fills the tighter axis).
struct Shape {
    float aspect, topBar, referenceHeight;
};
constexpr Shape kShapes[] = {{720.f / 1280, 160.f / 1280, 1280},
                             {1536.f / 2048, 256.f / 2048, 1280},
                             {1080.f / 2340, 240.f / 2340, 1560}};

TEST(ArrowDuelStage, FramesBothArchersBelowTheBarAndEndsEveryArrowAtEveryHeight) {
    for (const Shape& shape : kShapes) {
        StageLayout l;
        l.aspect = shape.aspect;
        l.topBar = shape.topBar;
        for (float py = -13; py <= 13; py += 1.3f) {
            for (float ey = -13; ey <= 13; ey += 1.3f) {
                const StageFrame f = FrameStage(py, ey, l);
                const float k = f.figureScale;
                EXPECT_NEAR(f.usableTop, f.viewTop - (f.viewTop - f.viewBottom) * l.topBar, 1e-3f);
                for (float y : {py, ey}) {
                    EXPECT_GE(y - k * l.towerLeast, f.viewBottom);
                    EXPECT_LE(y + k * l.figureHeight + l.headMargin, f.usableTop + 1e-3f);
                }
                EXPECT_LE(l.archerX + l.sideMargin, f.halfWidth + 1e-4f);
                EXPECT_NEAR(f.halfWidth / f.orthographicSize, l.aspect, 1e-5f);
                EXPECT_NEAR(f.cameraY - f.orthographicSize, f.viewBottom, 1e-4f);
                EXPECT_GE(f.groundY - l.groundLeast, f.viewBottom - 1e-4f);
                EXPECT_LE(f.groundY, std::min(py, ey) - k * l.towerLeast + 1e-4f);
            }
        }
    }
    // The highest arc a full-power arrow can reach stays below the walls' tops.
    const StageLayout l;
    const float apex = 13 + l.maxFigureScale * 3 + 25.f * 25.f / (2 * 9.81f);
    EXPECT_LT(apex, 13 + l.wallRise);
}

TEST(ArrowDuelStage, AWideSpreadKeepsTheArchersNearTheirLevelGroundSize) {
    // On a 9:16 screen the archers on level ground stand 174 reference units tall: at every
    // spread, on every shape, they keep three quarters of that, and most of their own size.
    const float levelGround = 3 / FrameStage(0, 0).orthographicSize / 2 * 1280;
    EXPECT_NEAR(levelGround, 174, 1);
    for (const Shape& shape : kShapes) {
        StageLayout l;
        l.aspect = shape.aspect;
        l.topBar = shape.topBar;
        auto tall = [&](const StageFrame& f) {
            return f.figureScale * l.figureHeight / (2 * f.orthographicSize) *
                   shape.referenceHeight;
        };
        const float own = tall(FrameStage(0, 0, l));
        EXPECT_FLOAT_EQ(FrameStage(0, 0, l).figureScale, 1);
        for (float spread : {0.f, 6.5f, 13.f, 19.5f, 26.f}) {
            for (float low : {-13.f, 13.f - spread}) {
                const StageFrame f = FrameStage(low, low + spread, l);
                EXPECT_GE(tall(f), 0.75f * levelGround) << "spread " << spread;
                EXPECT_GE(tall(f), 0.65f * own) << "spread " << spread;
                EXPECT_LE(f.figureScale, l.maxFigureScale);
            }
        }
    }
}

TEST(ArrowDuelStage, LevelZeroShowsTheArchersLarge) {
    const StageFrame f = FrameStage(0, 0);
    // Over 50 screen pixels per unit on the 1280-pixel height.
    EXPECT_GT(1280 / (2 * f.orthographicSize), 50);
    EXPECT_NEAR(f.halfWidth, 4.2f + 2.0f, 1e-4f);
}

} // namespace
} // namespace ArrowDuel
