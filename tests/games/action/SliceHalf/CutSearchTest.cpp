/*
 * Checks the search for a straight cut that halves a polygon, from its parts up to the whole.
 * Chords, clipped areas and scores are first tested on a square whose results can be worked out by
 * hand. FindHalvingCut then runs on every shape template, and its answer is measured against the
 * outline and scored again with ScoreChord. The last test holds the templates to the form the cuts
 * need: convex, counter-clockwise and small enough to leave room for a stroke.
 */
#include "games/action/SliceHalf/CutSearch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "games/action/SliceHalf/SliceHalfScene.h"

using namespace SliceHalf;
using engine::Vec2;

namespace {

// Side 2 and area 4, so an even cut leaves 2 on each side. The corners run counter-clockwise.
const std::vector<Vec2> kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// Signed twice-area; positive when counter-clockwise.
float Winding(const std::vector<Vec2>& p) {
    float s = 0;
    // The modulo closes the outline by joining the last corner to the first. For kSquare each edge
    // adds 2, which makes 8, twice the area.
    for (size_t i = 0; i < p.size(); ++i)
        s += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return s;
}

float DistanceToOutline(const std::vector<Vec2>& outline, Vec2 p) {
    float best = INFINITY;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Projects p onto the edge and holds the result between its ends. From (2, 0.5) to the
        // edge (1, -1)-(1, 1), t is 3 / 4, the nearest point (1, 0.5) and the distance 1.
        // Neighbouring corners must differ, as the edge's squared length is the divisor.
        const float t = std::clamp(Vec2::Dot(p - a, b - a) / (b - a).SqrLength(), 0.f, 1.f);
        best = std::min(best, Vec2::Distance(p, a + (b - a) * t));
    }
    return best;
}

} // namespace

TEST(SliceCutSearch, AChordRunsAlongTheLinesDirectionAcrossTheOutline) {
    auto chord = ChordOf(kSquare, {-5, 0.25f}, {1, 0});
    ASSERT_TRUE(chord);
    EXPECT_NEAR(chord->first.x, -1, 1e-5f);
    EXPECT_NEAR(chord->second.x, 1, 1e-5f);
    EXPECT_NEAR(chord->first.y, 0.25f, 1e-5f);
    // Reversing the direction swaps the ends: `first` is where the line enters the outline.
    auto back = ChordOf(kSquare, {0, 0.25f}, {-1, 0});
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->first.x, 1, 1e-5f);

    EXPECT_FALSE(ChordOf(kSquare, {0, 2}, {1, 0}));          // passes above
    EXPECT_FALSE(ChordOf(kSquare, {0, 2}, {1, -1}));         // touches the corner (1, 1) only
    EXPECT_FALSE(ChordOf(kSquare, {0, 0}, {0, 0}));          // no direction
    EXPECT_FALSE(ChordOf({{0, 0}, {1, 0}}, {0, 0}, {0, 1})); // no outline
}

TEST(SliceCutSearch, TheAreaLeftOfALineIsClippedFromThePolygon) {
    EXPECT_NEAR(AreaLeftOf(kSquare, {0, 0}, {1, 0}), 2, 1e-5f);
    // Left of a line pointing along +x is the part above it: a strip 2 wide and 0.5 high. Turning
    // the direction round gives the other 3 of the 4.
    EXPECT_NEAR(AreaLeftOf(kSquare, {0, 0.5f}, {1, 0}), 1, 1e-5f);
    EXPECT_NEAR(AreaLeftOf(kSquare, {0, 0.5f}, {-1, 0}), 3, 1e-5f);
    EXPECT_NEAR(AreaLeftOf(kSquare, {0, 5}, {1, 0}), 0, 1e-5f);
    EXPECT_NEAR(AreaLeftOf(kSquare, {0, 0}, {1, 1}), 2, 1e-5f);
}

TEST(SliceCutSearch, AnOffCentreChordScoresItsUnevenSplit) {
    // A quarter and three quarters: 50 points apart.
    EXPECT_NEAR(ScoreChord(kSquare, {}, {{0.5f, -1}, {0.5f, 1}}), 50, 1e-3f);
    EXPECT_NEAR(ScoreChord(kSquare, {}, {{-1, 0}, {1, 0}}), 0, 1e-3f);
}

TEST(SliceCutSearch, EveryTemplateHasAHalvingCutOnItsOutline) {
    // The shape stands at the world origin, where the game places it.
    for (const ShapeTemplate& shape : ShapeTemplates()) {
        SCOPED_TRACE(shape.name);
        auto cut = FindHalvingCut(shape.outline, {});
        ASSERT_TRUE(cut);
        // Half a point at most, such as 50.25 to 49.75, well inside the ten points that still
        // count as even.
        EXPECT_LT(cut->difference, 0.5f);
        EXPECT_LT(DistanceToOutline(shape.outline, cut->chord.first), 1e-3f);
        EXPECT_LT(DistanceToOutline(shape.outline, cut->chord.second), 1e-3f);
        EXPECT_GT(Vec2::Distance(cut->chord.first, cut->chord.second), 1);
        // The game's own scoring agrees with the search's.
        EXPECT_NEAR(ScoreChord(shape.outline, {}, cut->chord), cut->difference, 1e-4f);
    }
}

TEST(SliceCutSearch, AmongEvenCutsTheOneNearestThePreferredSlantIsTaken) {
    // Every line through the square's centre halves it, so the preferred slant alone decides. The
    // values stay below half a turn, after which a line's slants repeat.
    for (float preferred : {0.f, 0.8f, 1.5707964f, 2.5f}) {
        CutSearchOptions options;
        options.preferredAngle = preferred;
        auto cut = FindHalvingCut(kSquare, {}, options);
        ASSERT_TRUE(cut);
        EXPECT_NEAR(cut->angle, preferred, engine::kPi / options.directions);
    }
}

TEST(SliceCutSearch, AnOutlineWithoutAreaHasNoCut) {
    EXPECT_FALSE(FindHalvingCut({{0, 0}, {1, 1}, {2, 2}}, {}));
    EXPECT_FALSE(FindHalvingCut({}, {}));
}

TEST(SliceShapes, AtLeastFiveConvexCounterClockwiseTemplatesThatFitBesideAStroke) {
    const auto& shapes = ShapeTemplates();
    ASSERT_GE(shapes.size(), 5u);
    for (const ShapeTemplate& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto& p = shape.outline;
        ASSERT_GE(p.size(), 3u);
        EXPECT_GT(Winding(p), 0);
        for (size_t i = 0; i < p.size(); ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
            // A strict left turn at each corner rules out dents and also corners lying on a
            // straight side.
            EXPECT_GT(Vec2::Cross(b - a, c - b), 0) << "corner " << (i + 1) % p.size();
            // Corners far enough apart for the physics shape to keep them all.
            EXPECT_GT(Vec2::Distance(a, b), 0.05f);
        }
        // Half the screen is 3.6 units wide and 6.4 high; leave room for the stroke's ends.
        for (Vec2 v : p) {
            EXPECT_LT(std::fabs(v.x), 2.7f);
            EXPECT_LT(std::fabs(v.y), 2.9f);
        }
    }
}
