// Look rotations with an up vector along the view, and the generator's float bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(OrientationTest, LookRotationAlongItsOwnUpStillFacesTheTarget) {
    Vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        Quat q = Quat::LookRotation(d, d);
        float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        EXPECT_NEAR(norm, 1, 1e-5);
        Vec3 f = q * Vec3{0, 0, 1};
        EXPECT_NEAR(f.x, d.x, 1e-5);
        EXPECT_NEAR(f.y, d.y, 1e-5);
        EXPECT_NEAR(f.z, d.z, 1e-5);
        // Up stays square to the view.
        EXPECT_NEAR(Vec3::Dot(q * Vec3{0, 1, 0}, d), 0, 1e-5);
    }
}

TEST(RandomBoundsTest, FloatDrawStaysWithinAndReachesItsBounds) {
    // This seed's first draw is the top of the range, where rounding can overshoot the
    // bound or fall short of it.
    constexpr uint64_t kTopDrawSeed = 8280086;
    struct Case {
        float a, b;
    } cases[] = {{-0.3f, 0.9f}, {-1.7f, 2.9f}, {0.9f, -0.3f},
                 {2.9f, -1.7f}, {0.f, 1.f},    {-6.5f, -2.482f}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        RandomGenerator g(kTopDrawSeed);
        float v = g.Range(c.a, c.b);
        EXPECT_GE(v, std::min(c.a, c.b));
        EXPECT_LE(v, std::max(c.a, c.b));
        // The top draw lands on the second bound itself.
        EXPECT_EQ(v, c.b);
    }
}

} // namespace
