/*
 * Pins down the values that curves and colour gradients give at, between and beyond their keys.
 * Presets are checked from a table, and hand-made keys cover sorting, clamping and empty input.
 */
#include <gtest/gtest.h>

#include "engine/render/Curve.h"

using namespace engine;

namespace {

TEST(Curve, PresetsEvaluateAsTheirNamesSay) {
    struct Case {
        const char* name;
        Curve curve;
        float x, expected, tolerance;
    };
    // The quarter points tell the eases apart: 3x² - 2x³ gives 0.15625, x² gives 0.0625, and 1 -
    // (1 - x)² gives 0.4375. The scaled line from (0, 10) to (2, 20) passes 15 at x = 1.
    const Case cases[] = {
        {"linear middle", Curve::Linear(), 0.5f, 0.5f, 1e-6f},
        {"linear quarter", Curve::Linear(), 0.25f, 0.25f, 1e-6f},
        {"linear scaled", Curve::Linear(0, 10, 2, 20), 1, 15, 1e-5f},
        {"ease in-out middle", Curve::EaseInOut(), 0.5f, 0.5f, 1e-6f},
        {"ease in-out quarter", Curve::EaseInOut(), 0.25f, 0.15625f, 1e-6f},
        {"ease in quarter", Curve::EaseIn(), 0.25f, 0.0625f, 1e-5f},
        {"ease out quarter", Curve::EaseOut(), 0.25f, 0.4375f, 1e-5f},
        {"constant", Curve::Constant(3), 0.7f, 3, 1e-6f},
        {"clamped before", Curve::Linear(), -1, 0, 1e-6f},
        {"clamped after", Curve::Linear(), 2, 1, 1e-6f},
        {"back out end", Curve::BackOut(), 1, 1, 1e-6f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.x), c.expected, c.tolerance) << c.name;
}

TEST(Curve, BackOutOvershootsBeforeSettling) {
    Curve c = Curve::BackOut();
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, c.Evaluate(i / 100.f));
    EXPECT_GT(peak, 1.05f);
}

TEST(Curve, KeysStaySortedAndEdgeCasesHold) {
    // A curve without keys evaluates to 0, and one with a single key holds that key's value
    // everywhere.
    EXPECT_EQ(Curve().Evaluate(0.5f), 0);
    Curve one({{0.3f, 7, 0, 0}});
    EXPECT_EQ(one.Evaluate(-5), 7);
    EXPECT_EQ(one.Evaluate(5), 7);
    Curve c;
    c.AddKey({1, 10, 0, 0});
    c.AddKey({0, 0, 0, 0});
    c.AddKey({0.5f, 5, 10, 10});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
}

TEST(Gradient, BlendsBetweenNeighbouringKeys) {
    // The keys are given out of order on purpose. At 0.75 the result is halfway between green at
    // 0.5 and blue at 1.
    Gradient g({{1, Color(0, 0, 1)}, {0, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}});
    EXPECT_EQ(g.Evaluate(0), Color(1, 0, 0));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0));
    Color q = g.Evaluate(0.75f);
    EXPECT_FLOAT_EQ(q.g, 0.5f);
    EXPECT_FLOAT_EQ(q.b, 0.5f);
    EXPECT_EQ(g.Evaluate(7), Color(0, 0, 1));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

} // namespace
