/*
 * Checks the plain 2D geometry helpers without an engine: cutting polygons into convex pieces,
 * casting a ray at a capsule, and expressing an affine transform in a body's frame. The polygon
 * test does not expect particular cuts. It checks what must hold for the pieces together, namely
 * their total area, convexity, corner counts and number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Geometry2D.h"

namespace engine {
namespace {

// SignedArea2 gives twice the area, hence the halving. Pieces that run clockwise would count as
// negative, so a matching sum also speaks for their winding.
float Area(const std::vector<std::vector<Vec2>>& pieces) {
    float sum = 0;
    for (const auto& p : pieces)
        sum += SignedArea2(p) / 2;
    return sum;
}

// Looks at the turn between each pair of neighbouring edges, wrapping round at the end. Only left
// turns and straight corners pass, so a clockwise square fails even though its shape is convex.
// The small tolerance lets rounding on straight corners through.
bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Vec2::Cross(b - a, c - b) < -1e-6f) return false;
    }
    return true;
}

// An area of 0 asks the test to work it out from the polygon, and maxPieces is an upper limit, not
// an exact count.
struct PolyCase {
    const char* name;
    std::vector<Vec2> poly;
    float area;
    size_t maxPieces;
};

TEST(Geometry2DTest, ConvexPiecesCoverThePolygon) {
    const PolyCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
        {"repeated and straight corners", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4, 1},
        {"star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, -0.5f},
          {2, -3},
          {0, -1.5f},
          {-2, -3},
          {-1.5f, -0.5f},
          {-3, 1},
          {-1, 1}},
         0,
         10},
        {"twelve-gon", {}, 0, 3},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
    };
    for (const PolyCase& c : cases) {
        std::vector<Vec2> poly = c.poly;
        float area = c.area;
        // The corners lie 30 degrees apart on the unit circle. A piece may have at most 8 corners,
        // so twelve cannot stay in one piece.
        if (std::string(c.name) == "twelve-gon") {
            for (int i = 0; i < 12; ++i)
                poly.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
        }
        // The absolute value makes the winding of the input irrelevant. The flat case also comes
        // through here and stays at 0.
        if (area == 0 && !poly.empty()) area = std::fabs(SignedArea2(poly)) / 2;
        auto pieces = ConvexPieces(poly);
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        EXPECT_NEAR(Area(pieces), area, 1e-4f) << c.name;
        for (const auto& p : pieces) {
            EXPECT_TRUE(Convex(p)) << c.name;
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GE(p.size(), 3u) << c.name;
        }
    }
}

TEST(Geometry2DTest, SelfCrossingPolygonFallsBackToItsHull) {
    auto pieces = ConvexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}}); // a bow tie
    ASSERT_EQ(pieces.size(), 1u);
    // The bow tie's two halves cancel to a signed area of 0, while the hull of its corners is the
    // 2 by 2 square with area 4.
    EXPECT_NEAR(SignedArea2(pieces[0]) / 2, 4, 1e-5f);
}

TEST(Geometry2DTest, RayAgainstACapsule) {
    struct Case {
        Vec2 p1, p2;
        bool hit;
        float fraction;
        Vec2 normal;
    };
    // Capsule from (0,0) to (4,0), radius 1.
    const Case cases[] = {
        {{2, 5}, {2, -5}, true, 0.4f, {0, 1}},  // onto the flat side
        {{2, -5}, {2, 5}, true, 0.4f, {0, -1}}, // from below
        {{-5, 0}, {5, 0}, true, 0.4f, {-1, 0}}, // into the left cap
        {{9, 0}, {5.5f, 0}, false, 0, {}},      // stops short
        {{2, 0.5f}, {2, 5}, false, 0, {}},      // starts inside
        {{-5, 2}, {10, 2}, false, 0, {}},       // passes above
    };
    for (const Case& c : cases) {
        auto hit = RayCapsule(c.p1, c.p2, {0, 0}, {4, 0}, 1);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!hit) continue;
        // The fraction is measured along p1 to p2: from y = 5 down to the surface at y = 1 is 4 of
        // 10 units, so 0.4.
        EXPECT_NEAR(hit->fraction, c.fraction, 1e-5f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-5f);
    }
}

TEST(Geometry2DTest, FrameOfAnAffineSeenFromATurnedBody) {
    Affine2D world{{0, 2}, {-2, 0}, {3, 4}}; // turned 90 degrees, scaled by 2, at (3, 4)
    // The body has the same turn and position as the affine, so only the scale of 2 remains: ex
    // becomes (2, 0), ey becomes (0, 2) and the offset vanishes.
    Affine2D local = IntoFrame(world, {3, 4}, kPi / 2);
    EXPECT_NEAR(local.ex.x, 2, 1e-5f);
    EXPECT_NEAR(local.ex.y, 0, 1e-5f);
    EXPECT_NEAR(local.ey.y, 2, 1e-5f);
    EXPECT_NEAR(local.t.Length(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(world.MaxScale(), 2);
}

} // namespace
} // namespace engine
