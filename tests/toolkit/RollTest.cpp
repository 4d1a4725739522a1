/*
 * Checks random draws by statistics: a value outside the allowed set is a failure in itself, and
 * the spread of the rest is compared with the expected frequencies. ChiSquared turns 30000 draws
 * into one number, and Critical gives the limit it must stay below for that many categories. The
 * fixture owns an engine with a fixed seed; the draws come from that engine's generator, so the
 * same seed repeats them. Further tests cover exact results, such as bound ordering and exceptions
 * that leave nothing to draw.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "toolkit/Roll.h"

using Orra::Quickhand::Dice;
using Orra::Quickhand::Roll;

namespace {

constexpr int kDraws = 30000;

// Chi-squared statistic of the counts against equal frequencies over `allowed`; any value
// outside `allowed` fails the test outright.
template <class Draw> double ChiSquared(Draw draw, const std::set<int>& allowed) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        int v = draw();
        EXPECT_TRUE(allowed.count(v)) << "drew " << v;
        ++counts[v];
    }
    double expected = static_cast<double>(kDraws) / static_cast<double>(allowed.size());
    double chi = 0;
    // Walks the allowed set, not the counts, so that a value never drawn adds a full expected
    // count to the sum: 7500 with 4 allowed values.
    for (int v : allowed) {
        double d = counts[v] - expected;
        chi += d * d / expected;
    }
    return chi;
}

// Upper 0.1 % points of the chi-squared distribution by degrees of freedom: a fair draw
// fails about once in a thousand seeds, an off-by-one in every run.
double Critical(size_t categories) {
    // Index 0 is zero degrees of freedom. With a limit of 0 and a strict comparison a single
    // category cannot pass, so a case needs 2 to 11 allowed values.
    static const double table[] = {0,     10.83, 13.82, 16.27, 18.47, 20.52,
                                   22.46, 24.32, 26.12, 27.88, 29.59};
    return table[categories - 1];
}

// One rule to test: the call that draws and the exact set of values it may give.
struct IntCase {
    const char* name;
    std::function<int()> draw;
    std::set<int> allowed;
};

class RollTest : public ::testing::Test {
  protected:
    engine::Engine engine{MakeConfig()};
    static engine::EngineConfig MakeConfig() {
        engine::EngineConfig c;
        c.seed = 12345;
        return c;
    }
};

TEST_F(RollTest, EveryIntegerRuleIsUniformOverTheAllowedValues) {
    using R = Roll::Range;
    // The upper bound is exclusive: floats 0.2 and 3.5 have the ceilings 1 and 4 and give 1 to 3.
    // Excluded intervals are half-open too, so 3, 6 removes 3, 4 and 5, but 2, 2 removes the
    // single value 2. The parts of an exception outside the range have no effect.
    const std::vector<IntCase> cases = {
        {"plain", [] { return Roll::Integer(0, 4); }, {0, 1, 2, 3}},
        {"float bounds take ceilings", [] { return Roll::Integer(0.2f, 3.5f); }, {1, 2, 3}},
        {"range", [] { return Roll::Integer(R(2, 6)); }, {2, 3, 4, 5}},
        {"swapped bounds", [] { return Roll::Integer(5, 2); }, {2, 3, 4}},
        {"A: one excluded", [] { return Roll::Integer(0, 4, 2); }, {0, 1, 3}},
        {"A: excluded outside", [] { return Roll::Integer(0, 4, 7); }, {0, 1, 2, 3}},
        {"A: bounds ordered", [] { return Roll::Integer(4, 0, 1); }, {0, 2, 3}},
        {"A: excluded min", [] { return Roll::Integer(R(0, 5), 0); }, {1, 2, 3, 4}},
        {"A: excluded last", [] { return Roll::Integer(0.f, 5.f, 4); }, {0, 1, 2, 3}},
        {"B: list",
         [] {
             return Roll::Integer(R(0, 5), std::vector<int32_t>{1, 3});
         },
         {0, 2, 4}},
        {"B: array with outsiders",
         [] {
             // -3 and 9 lie outside the range, so only 0 and 4 may shorten the draw, from five
             // values to three.
             const int32_t ex[] = {-3, 0, 4, 9};
             return Roll::Integer(R(0, 5), std::span<const int32_t>(ex));
         },
         {1, 2, 3}},
        {"C: interval", [] { return Roll::Integer(0, 10, 3, 6); }, {0, 1, 2, 6, 7, 8, 9}},
        {"C: single value", [] { return Roll::Integer(0, 5, 2, 2); }, {0, 1, 3, 4}},
        {"C: overlapping the start",
         [] { return Roll::Integer(0, 10, -5, 3); },
         {3, 4, 5, 6, 7, 8, 9}},
        {"C: overlapping the end",
         [] { return Roll::Integer(0, 10, 8, 15); },
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"C: wholly above", [] { return Roll::Integer(0, 5, 12, 15); }, {0, 1, 2, 3, 4}},
        {"C: touching the end", [] { return Roll::Integer(0, 5, 5, 8); }, {0, 1, 2, 3, 4}},
        {"C: touching the start", [] { return Roll::Integer(0, 5, -2, 0); }, {0, 1, 2, 3, 4}},
        {"C: ranges", [] { return Roll::Integer(R(0, 6), R(1, 3)); }, {0, 3, 4, 5}},
        {"C: bounds ordered", [] { return Roll::Integer(6, 0, R(1, 3)); }, {0, 3, 4, 5}},
        {"whole floats", [] { return static_cast<int>(Roll::Float(1, 3)); }, {1, 2}},
    };
    for (const IntCase& c : cases) {
        double chi = ChiSquared(c.draw, c.allowed);
        EXPECT_LT(chi, Critical(c.allowed.size())) << c.name;
    }
}

TEST_F(RollTest, AnExceptionCoveringTheWholeRangeGivesTheMinimum) {
    // Nothing is left to draw from, so the result is the lower bound rather than an error; the
    // float rule does the same.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Roll::Integer(0, 10, 0, 10), 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Roll::Float(2.f, 4.f, 2.f, 4.f), 2.f);
}

// Buckets of width 1 over [0, 10], the last closed.
int Bucket(float v) {
    return std::min(static_cast<int>(v), 9);
}

TEST_F(RollTest, FloatIntervalRuleLeavesAGapWithUniformDensityElsewhere) {
    // One float rule. Draws are sorted into buckets of equal width, so an even density gives equal
    // counts. A gap of 20 to 20 means no gap, since no value is both at least 20 and below 20.
    struct Case {
        const char* name;
        std::function<float()> draw;
        std::set<int> buckets;
        float gapMin, gapMax;
    };
    using R = Roll::Range;
    const std::vector<Case> cases = {
        {"D", [] { return Roll::Float(0.f, 10.f, 2.f, 4.f); }, {0, 1, 4, 5, 6, 7, 8, 9}, 2, 4},
        {"D: range",
         [] { return Roll::Float(R(0.f, 10.f), R(2.f, 4.f)); },
         {0, 1, 4, 5, 6, 7, 8, 9},
         2,
         4},
        {"D: ordered",
         [] { return Roll::Float(10.f, 0.f, R(6.f, 9.f)); },
         {0, 1, 2, 3, 4, 5, 9},
         6,
         9},
        {"D: outside",
         [] { return Roll::Float(0.f, 10.f, 12.f, 15.f); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         20,
         20},
        {"plain", [] { return Roll::Float(R(0.f, 10.f)); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 20, 20},
    };
    for (const Case& c : cases) {
        double chi = ChiSquared(
            [&] {
                float v = c.draw();
                EXPECT_TRUE(v >= 0.f && v <= 10.f) << c.name << ": " << v;
                EXPECT_FALSE(v >= c.gapMin && v < c.gapMax) << c.name << ": " << v;
                return Bucket(v);
            },
            c.buckets);
        EXPECT_LT(chi, Critical(c.buckets.size())) << c.name;
    }
}

TEST_F(RollTest, RangeOrdersItsBoundsAndTakesCeilings) {
    Roll::Range f(2.5f, 0.5f);
    EXPECT_EQ(f.minFloat, 0.5f);
    EXPECT_EQ(f.maxFloat, 2.5f);
    EXPECT_EQ(f.minInt, 1);
    EXPECT_EQ(f.maxInt, 3);
    Roll::Range i(7, -2);
    EXPECT_EQ(i.minInt, -2);
    EXPECT_EQ(i.maxInt, 7);
    EXPECT_EQ(i.minFloat, -2.f);
    EXPECT_EQ(i.maxFloat, 7.f);
}

TEST_F(RollTest, DiceWeighsItsItemsAndRefusesToRollEmpty) {
    Dice<std::string> dice;
    EXPECT_THROW(dice.roll(), std::logic_error);
    dice.add("x", 3);
    dice.add("y", 1);
    // Items with a weight of zero or less are counted but cannot be rolled.
    dice.add("never", 0);
    dice.add("never", -2);
    EXPECT_EQ(dice.Count(), 4u);
    int x = 0, y = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::string& v = dice.roll();
        ASSERT_NE(v, "never");
        (v == "x" ? x : y) += 1;
    }
    // Expected three quarters x, one quarter y; one degree of freedom.
    double ex = kDraws * 0.75, ey = kDraws * 0.25;
    double chi = (x - ex) * (x - ex) / ex + (y - ey) * (y - ey) / ey;
    EXPECT_LT(chi, Critical(2));
}

TEST_F(RollTest, TheSameSeedGivesTheSameDraws) {
    std::vector<int> first, second;
    engine.Rng().Seed(7);
    for (int i = 0; i < 20; ++i)
        first.push_back(Roll::Integer(0, 100, 40, 60));
    // Puts the generator back to the same state; without this the next 20 draws would continue the
    // sequence.
    engine.Rng().Seed(7);
    for (int i = 0; i < 20; ++i)
        second.push_back(Roll::Integer(0, 100, 40, 60));
    EXPECT_EQ(first, second);
}

} // namespace
