/*
 * Checks the geometry and scoring of a cut, in the order a cut uses them. SplitAlongChord shares a
 * shape's corners between two lists by their angle around the chord's midpoint, and PieceOutline
 * puts each list into drawing order. FanTriangles and OutlineArea work from such an outline. The
 * areas become percent shares, which decide whether the cut is even and supply the labels. Most
 * cases use a square of area 4, so the expected pieces can be checked by hand.
 */
#include "games/action/SliceHalf/Cut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace SliceHalf;
using engine::Vec2;
using engine::Vec3;

namespace {

// A 2 x 2 square around the origin, counter-clockwise.
const std::vector<Vec3> kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// The list is taken by value because PieceOutline receives it by move; the caller's own list stays
// usable for later checks.
float PieceArea(std::vector<AngledPoint> list) {
    return OutlineArea(PieceOutline(std::move(list)));
}

} // namespace

TEST(SliceCut, AnglesAreSweptOverOneTurnFromZero) {
    struct Case {
        Vec2 v;
        float angle;
    };
    // The angles run from 0 up to, but not including, a full turn. Straight down is therefore 3π/2
    // and not -π/2, which keeps the comparisons between a low and a high end simple.
    const Case cases[] = {{{1, 0}, 0},
                          {{0, 1}, engine::kPi / 2},
                          {{-1, 0}, engine::kPi},
                          {{0, -1}, 1.5f * engine::kPi},
                          {{1, -1}, 1.75f * engine::kPi}};
    for (const Case& c : cases) {
        EXPECT_NEAR(SweepAngle(c.v), c.angle, 1e-5f) << c.v.x << "," << c.v.y;
        EXPECT_GE(SweepAngle(c.v), 0);
        EXPECT_LT(SweepAngle(c.v), 6.2831855f);
    }
}

TEST(SliceCut, ArrangingSortsByDescendingAngleInPlace) {
    std::vector<AngledPoint> list{{{1, 0, 0}, 0.5f}, {{2, 0, 0}, 3}, {{3, 0, 0}, 1}};
    // The x values 1, 2 and 3 serve as tags. Angles 0.5, 3 and 1 in descending order put them at
    // 2, 3, 1.
    std::vector<AngledPoint>& out = SortByDescendingAngle(list);
    EXPECT_EQ(&out, &list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].point.x, 2);
    EXPECT_EQ(list[1].point.x, 3);
    EXPECT_EQ(list[2].point.x, 1);
}

TEST(SliceCut, AChordSharesTheCornersOutByTheirSideAndBothPiecesHoldItsEnds) {
    // A vertical chord at x = 0.5 through the square: a quarter on the right.
    PieceLists lists = SplitAlongChord(kSquare, {0, 0}, {0.5f, -1}, {0.5f, 1});
    // Seen from the midpoint the top end lies at π/2 and the bottom end at 3π/2: the top end
    // is the low one.
    ASSERT_EQ(lists.first.size(), 4u);
    ASSERT_EQ(lists.second.size(), 4u);
    EXPECT_EQ(lists.first.front().point, Vec3(0.5f, 1, 0));
    EXPECT_EQ(lists.first.back().point, Vec3(0.5f, -1, 0));
    // Both lists open with the low end; the chord belongs to both pieces, so its ends appear in
    // each.
    EXPECT_EQ(lists.second.front().point, Vec3(0.5f, 1, 0));
    EXPECT_NEAR(PieceArea(lists.first), 3, 1e-5f); // the left part, corners at π/2 .. 3π/2
    EXPECT_NEAR(PieceArea(lists.second), 1, 1e-5f);

    const std::vector<Vec3> left = PieceOutline(lists.first);
    // The outline runs counter-clockwise from the low end to the high end. Joining the corners in
    // the mesh's order would put (-1, -1) before (-1, 1) and make the sides cross.
    const std::vector<Vec3> expected{{0.5f, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {0.5f, -1, 0}};
    EXPECT_EQ(left, expected);
}

TEST(SliceCut, CornersAreSharedOutByTheirWorldAngles) {
    // The square standing at (10, 0), cut down its middle: the left corners make one piece.
    PieceLists lists = SplitAlongChord(kSquare, {10, 0}, {10, -1}, {10, 1});
    ASSERT_EQ(lists.first.size(), 4u);
    ASSERT_EQ(lists.second.size(), 4u);
    // In the mesh's order, between the low and the high end.
    EXPECT_EQ(lists.first[1].point, Vec3(-1, -1, 0));
    EXPECT_EQ(lists.first[2].point, Vec3(-1, 1, 0));
    EXPECT_EQ(lists.second[1].point, Vec3(1, -1, 0));
    EXPECT_EQ(lists.second[2].point, Vec3(1, 1, 0));
}

TEST(SliceCut, TheOrderOfTheChordsEndsDoesNotChangeThePieces) {
    // Seen from the midpoint (0, 0.2), q has the smaller angle, so it is the low end whichever way
    // the stroke was drawn.
    const Vec2 p{-1, -0.2f}, q{1, 0.6f};
    PieceLists one = SplitAlongChord(kSquare, {}, p, q);
    PieceLists two = SplitAlongChord(kSquare, {}, q, p);
    EXPECT_EQ(PieceOutline(one.first), PieceOutline(two.first));
    EXPECT_EQ(PieceOutline(one.second), PieceOutline(two.second));
    // The two areas add up to the whole square, so no part is lost or counted twice.
    EXPECT_NEAR(PieceArea(one.first) + PieceArea(one.second), 4, 1e-5f);
}

TEST(SliceCut, AFanHasThreeIndicesPerTriangle) {
    EXPECT_TRUE(FanTriangles(0).empty());
    EXPECT_TRUE(FanTriangles(2).empty());
    EXPECT_EQ(FanTriangles(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FanTriangles(5), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    // Every triangle starts at corner 0, so n corners give n - 2 triangles: 12 corners make 10
    // triangles and 30 indices. Fewer than three corners give none.
    EXPECT_EQ(FanTriangles(12).size(), 3u * 12 - 6);
}

TEST(SliceCut, AreaIsTheShoelaceOfEitherWindingAndTheCentreIsTheCornerAverage) {
    std::vector<Vec3> clockwise(kSquare.rbegin(), kSquare.rend());
    EXPECT_FLOAT_EQ(OutlineArea(kSquare), 4);
    EXPECT_FLOAT_EQ(OutlineArea(clockwise), 4);
    EXPECT_FLOAT_EQ(OutlineArea({{0, 0}, {3, 0}, {0, 2}}), 3);
    EXPECT_EQ(OutlineArea({{0, 0}, {1, 1}}), 0);
    // An extra corner on the bottom side pulls the average, not the area.
    std::vector<Vec3> five{{-1, -1}, {0.5f, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_FLOAT_EQ(OutlineArea(five), 4);
    // The x values add up to 0.5 and the y values to -1; divided by five corners that is 0.1 and
    // -0.2.
    EXPECT_FLOAT_EQ(CornerAverage(five).x, 0.1f);
    EXPECT_FLOAT_EQ(CornerAverage(five).y, -0.2f);
    // No corners give the zero vector instead of a division by zero.
    EXPECT_EQ(CornerAverage({}), Vec3());
}

TEST(SliceCut, SharesArePercentOfTheTotal) {
    const Shares s = AreaShares(1, 3);
    EXPECT_FLOAT_EQ(s.first, 25);
    EXPECT_FLOAT_EQ(s.second, 75);
}

TEST(SliceCut, ADifferenceOfExactlyTenWinsAndAnyMoreLoses) {
    struct Case {
        float a, b;
        bool even;
    };
    // A NaN share must lose. Comparisons with NaN are false, so the test for evenness has to be
    // one that passes when true, not one that fails when true.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{50, 50, true},        {55, 45, true},        {45, 55, true},
                          {55.1f, 44.9f, false}, {44.9f, 55.1f, false}, {60, 40, false},
                          {0, 100, false},       {nan, nan, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsEvenCut(c.a, c.b), c.even) << c.a << " / " << c.b;
}

TEST(SliceCut, LabelsAreWholePercentsWithTheSignAndNoSpace) {
    struct Case {
        float percent;
        const char* label;
    };
    // Halves round up: 12.5 gives 13, where rounding to even would give 12. Labels cannot stand in
    // for the result, since 55.1 and 44.9 lose but read 55% and 45%, like a cut that wins.
    const Case cases[] = {{47.6f, "48%"}, {55.1f, "55%"}, {44.9f, "45%"}, {12.5f, "13%"},
                          {49.5f, "50%"}, {0, "0%"},      {100, "100%"},  {0.4f, "0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(PercentLabel(c.percent), c.label) << c.percent;
}
