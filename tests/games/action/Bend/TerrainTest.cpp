// The terrain's rules over many drawn terrains, and its mask.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "games/action/Bend/Terrain.h"

namespace Bend::test {
namespace {

using engine::Vec3;

class TerrainTest : public ::testing::Test {
  protected:
    engine::Engine engine{engine::EngineConfig{}};
};

// Each rule checked on one terrain; `what` names the terrain in messages.
void ExpectTerrainRules(const std::vector<Vec3>& p, int level, const std::string& what) {
    const size_t n = p.size();
    if (level > 2) {
        EXPECT_TRUE(n >= 6 && n <= 9) << what;
    } else {
        EXPECT_TRUE(n >= 4 && n <= 6) << what;
    }
    ASSERT_GE(n, 4u) << what;
    EXPECT_EQ(p[0], Vec3(0, 0, 0)) << what;
    EXPECT_TRUE(p[1].x >= 2 && p[1].x <= 4 && p[1].y == 0) << what;
    for (size_t i = 2; i + 1 < n; ++i) {
        const float dx = p[i].x - p[i - 1].x, dy = std::abs(p[i].y - p[i - 1].y);
        const bool flat = dy == 0;
        // Never backwards, and never short of the minimum step, however little room is left.
        EXPECT_GE(dx, flat ? 0.5f - 1e-5f : 1 - 1e-5f) << what << " point " << i;
        EXPECT_TRUE(flat || (dy >= 0.3f - 1e-5f && dy <= 1 + 1e-5f)) << what << " point " << i;
        EXPECT_TRUE(p[i].y >= -kHalfHeight && p[i].y <= 0) << what << " point " << i;
        // Never two flats in a row (the first stretch counts), and the last stretch begins
        // with a step.
        if (flat) {
            EXPECT_NE(p[i - 1].y, i >= 2 ? p[i - 2].y : 1.f) << what << " point " << i;
            EXPECT_NE(i, n - 2) << what;
        }
    }
    EXPECT_EQ(p[n - 1].x, kTerrainLength) << what;
    EXPECT_EQ(p[n - 1].y, p[n - 2].y) << what;
    // The finish window is never empty on the last stretch, nor too narrow to stop in.
    const FinishSpan window = FinishWindow(ShiftForSnake(p));
    EXPECT_GE(window.Width(), kMinFinishWidth) << what;
    EXPECT_GE(window.from, kFinishFrom) << what;
    EXPECT_LE(window.to, kFinishTo) << what;
}

TEST_F(TerrainTest, EveryDrawnTerrainKeepsTheRulesAndLeavesAFinish) {
    std::set<size_t> counts[2];
    int redrawn = 0;
    for (int level : {0, 2, 3, 7, 40}) {
        engine::Random::InitState(static_cast<uint64_t>(level) + 100);
        for (int k = 0; k < 1500; ++k) {
            const std::vector<Vec3> p = GenerateTerrain(level);
            counts[level > 2].insert(p.size());
            ExpectTerrainRules(p, level,
                               "level " + std::to_string(level) + " #" + std::to_string(k));
            if (HasFailure()) return;
        }
        // The plain draw does leave the finish behind now and then: those are drawn again.
        for (int k = 0; k < 1500; ++k)
            redrawn += FinishWindow(ShiftForSnake(DrawTerrain(level))).Width() < kMinFinishWidth;
    }
    EXPECT_EQ(counts[0], (std::set<size_t>{4, 5, 6}));
    EXPECT_EQ(counts[1], (std::set<size_t>{6, 7, 8, 9}));
    EXPECT_GT(redrawn, 0);
}

// The steps still go forward when the room left is less than the minimum step: a long first
// stretch and many corners.
TEST_F(TerrainTest, LittleRoomLeftStillStepsForward) {
    int crowded = 0;
    engine::Random::InitState(7);
    for (int k = 0; k < 4000; ++k) {
        const std::vector<Vec3> p = DrawTerrain(9);
        for (size_t i = 2; i + 1 < p.size(); ++i) {
            crowded += p[i - 1].x + (kRoomEnd - p[i - 1].x) / static_cast<float>(p.size() - i) <
                       p[i - 1].x + 1;
            EXPECT_GT(p[i].x, p[i - 1].x + 0.5f - 1e-5f);
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(crowded, 100); // the case does come up
}

TEST(Finish, StrictlyInsideTheWindow) {
    struct Case {
        float x;
        bool in;
    } cases[] = {{6.3f, false}, {6.31f, true}, {7.3f, true}, {8.29f, true},
                 {8.3f, false}, {5, false},    {9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(InFinishWindow(c.x), c.in) << c.x;
}

TEST(Finish, TheWindowIsWhatTheLastStretchLeavesOfIt) {
    struct Case {
        float lastCorner; // x of the last stretch's start, snake coordinates
        float from, to;
    } cases[] = {{4, 6.3f, 8.3f}, {7, 7, 8.3f}, {8.3f, 8.3f, 8.3f}, {8.6f, 8.6f, 8.3f}};
    for (const Case& c : cases) {
        const FinishSpan w =
            FinishWindow({{0, 0, 0}, {2, 0, 0}, {c.lastCorner, -1, 0}, {9.24f, -1, 0}});
        EXPECT_FLOAT_EQ(w.from, c.from);
        EXPECT_FLOAT_EQ(w.to, c.to);
    }
}

TEST(Mask, CoversThePixelsAboveTheTerrainLine) {
    const std::vector<Vec3> p{{0, 0, 0}, {3, 0, 0}, {5, -2, 0}, {10.24f, -2, 0}};
    const engine::Image mask = BuildMask(p);
    ASSERT_EQ(mask.Width(), 1024);
    ASSERT_EQ(mask.Height(), 768);
    // Row k from the bottom is height k / 100; opaque when k/100 + 0.05 > 3.84 + h.
    auto opaque = [&](int column, int k) { return mask.At(column, 767 - k).a == 255; };
    struct Case {
        int column;
        float h;
    } cases[] = {{100, 0}, {400, -1}, {450, -1.5f}, {800, -2}};
    for (const Case& c : cases) {
        const int edge = static_cast<int>(std::floor((kHalfHeight + c.h - 0.05f) * 100 + 1e-3f));
        EXPECT_FALSE(opaque(c.column, edge - 1)) << c.column;
        EXPECT_TRUE(opaque(c.column, edge + 1)) << c.column;
        EXPECT_TRUE(opaque(c.column, 767)) << c.column;
        EXPECT_FALSE(opaque(c.column, 0)) << c.column;
        EXPECT_NEAR(HeightAt(p, c.column / 100.f), c.h, 1e-4f);
    }
}

} // namespace
} // namespace Bend::test
