#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/CheapMath.h"

namespace {

TEST(CheapMathTest, LookupsStayWithinOneSliceOfTheExactValue) {
    CheapMath::Init();
    for (float a = 0; a < 7.f; a += 0.0137f) {
        // A lookup reads the slice the angle falls in: at most one step behind.
        EXPECT_NEAR(CheapMath::Sin(a), std::sin(a), CheapMath::step * 1.01f) << a;
        EXPECT_NEAR(CheapMath::Cos(a), std::cos(a), CheapMath::step * 1.01f) << a;
    }
}

TEST(CheapMathTest, TableEntriesAndWrapping) {
    EXPECT_EQ(CheapMath::Sin(0), 0.f);
    EXPECT_EQ(CheapMath::Cos(0), 1.f);
    // The last slice holds sine 0 and cosine 1.
    float last = CheapMath::step * (CheapMath::slices - 1) + CheapMath::step * 0.5f;
    EXPECT_EQ(CheapMath::Sin(last), 0.f);
    EXPECT_EQ(CheapMath::Cos(last), 1.f);
    // A full turn and more wraps; so do negative angles.
    EXPECT_NEAR(CheapMath::Sin(1.f + 6.2831855f * 3), std::sin(1.f), 2e-3f);
    EXPECT_NEAR(CheapMath::Sin(-1.5707964f), -1.f, 1e-3f);
    EXPECT_NEAR(CheapMath::Cos(-3.1415927f), -1.f, 1e-3f);
    EXPECT_EQ(CheapMath::Sin(-CheapMath::step * 0.5f), 0.f); // the last slice
    float huge = CheapMath::Sin(1e30f); // wraps instead of reading past the table
    EXPECT_TRUE(huge >= -1.f && huge <= 1.f);
    EXPECT_EQ(CheapMath::Sin(NAN), 0.f);
}

TEST(CheapMathTest, RotateAndPolarVectors) {
    engine::Vec3 r = CheapMath::Rotate({1, 5, 0}, 1.5707964f);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_EQ(r.y, 0.f);
    EXPECT_NEAR(r.z, 1.f, 1e-6f);

    // Clockwise from the x axis: a quarter turn points down.
    engine::Vec2 down = VectorExtentions::CreateVector2(2, 1.5707964f);
    EXPECT_NEAR(down.x, 0.f, 2e-3f);
    EXPECT_NEAR(down.y, -2.f, 1e-3f);
    engine::Vec3 right = VectorExtentions::CreateVector3(3, 0);
    EXPECT_EQ(right, (engine::Vec3{3, 0, 0}));
}

} // namespace
