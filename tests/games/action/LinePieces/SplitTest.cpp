// How a grown length is laid along a shape, without frames.
#include <gtest/gtest.h>

#include <vector>

#include "games/action/LinePieces/LineController.h"

namespace DrawIn {
namespace {

using engine::Vec3;

// An L with a foot: segments of 2 (right), 3 (up) and 1 (right).
const std::vector<Vec3> kShape = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {3, 3, 0}};
const std::vector<float> kLengths = {2, 3, 1};

TEST(SplitLength, LaysWholeSegmentsThenTheTip) {
    struct Case {
        float grown;
        std::vector<float> joints;
        int completed;
        float rest;
        Vec3 tip;
    } cases[] = {
        {0, {}, 0, 0, {0, 0, 0}},
        {1.5f, {}, 0, 1.5f, {1.5f, 0, 0}},
        {2, {2}, 1, 0, {2, 0, 0}},
        {4, {2}, 1, 2, {2, 2, 0}},
        {5.5f, {2, 5}, 2, 0.5f, {2.5f, 3, 0}},
        {6, {2, 5, 6}, 3, 0, {3, 3, 0}},
        // Longer than the shape: the tip runs on along the last segment.
        {7.5f, {2, 5, 6}, 3, 1.5f, {4.5f, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grown);
        const Split s = SplitLength(kLengths, c.grown);
        EXPECT_EQ(s.joints, c.joints);
        EXPECT_EQ(s.completedSegment, c.completed);
        EXPECT_FLOAT_EQ(s.lastSegmentLength, c.rest);
        EXPECT_FLOAT_EQ(s.tip, c.grown);
        const Vec3 tip = TipPoint(kShape, s);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-5f);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-5f);
    }
}

TEST(SplitLength, AShapeWithoutSegmentsKeepsTheWholeLengthAsTip) {
    const Split s = SplitLength({}, 3);
    EXPECT_TRUE(s.joints.empty());
    EXPECT_EQ(s.completedSegment, 0);
    EXPECT_FLOAT_EQ(s.lastSegmentLength, 3);
    const Vec3 tip = TipPoint({{1, 1, 0}}, s);
    EXPECT_EQ(tip, (Vec3{1, 1, 0}));
}

} // namespace
} // namespace DrawIn
