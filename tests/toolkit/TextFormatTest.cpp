/*
 * Checks number formatting, placeholder text and parsing against fixed results. The first tests
 * feed tables of value, format and expected text through FormatNumber, covering rounding, standard
 * one-letter formats and custom digit patterns. The others call Composite, which fills numbered
 * placeholders and takes formats of the same kind, InvariantText, and the Parse functions, which
 * yield an empty result for text they cannot take.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "toolkit/TextFormat.h"

using toolkit::Composite;
using toolkit::FormatArg;
using toolkit::FormatNumber;
using toolkit::InvariantText;

namespace {

// The argument keeps its C++ type, which matters: under X, -1 prints eight F digits as int and
// sixteen as int64_t.
struct FormatCase {
    FormatArg value;
    const char* format;
    const char* expected;
};

TEST(FormatNumberTest, RoundsHalvesAwayFromZero) {
    // Rounding can carry: 9.95 becomes 10.0, and 999.5 gains a separator as 1,000. 1.005 is stored
    // just below its written value, so rounding the binary number would give 1.00.
    const FormatCase cases[] = {
        {0.5, "F0", "1"},       {1.5, "F0", "2"},       {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},     {0.49, "F0", "0"},      {-0.4, "F0", "0"}, // no "-0"
        {0.125, "F2", "0.13"},  {1.005, "F2", "1.01"}, // as written, not as stored
        {2.5f, "0", "3"},       {3.5, "0", "4"},        {-0.5, "0", "-1"},
        {59.5f, "0", "60"},     {0.05, "0.0", "0.1"},   {9.95, "0.0", "10.0"},
        {99.95, "F1", "100.0"}, {999.5, "N0", "1,000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format;
}

TEST(FormatNumberTest, StandardFormats) {
    // D counts digits without the sign, so -42 in D4 is -0042. G turns to an exponent for small
    // values such as 0.00001, or once the exponent reaches the precision: 12345.678 has exponent
    // 4, so G3 gives 1.23E+04.
    const FormatCase cases[] = {
        {42, "D", "42"},
        {42, "D5", "00042"},
        {-42, "D4", "-0042"},
        {255, "X2", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {uint8_t{200}, "X2", "C8"},
        {3.14159, "F", "3.14"},
        {3.14159, "F3", "3.142"},
        {7, "F1", "7.0"},
        {1234567.891, "N", "1,234,567.89"},
        {-1234.5, "N1", "-1,234.5"},
        {0.1234, "P", "12.34 %"},
        {0.5, "P0", "50 %"},
        {1234.5678, "E", "1.234568E+003"},
        {0.00012, "e2", "1.20e-004"},
        {0, "E1", "0.0E+000"},
        {12345.678, "G", "12345.678"},
        {12345.678, "G3", "1.23E+04"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {1e15, "", "1E+15"},
        {123456789012345.0, "", "123456789012345"},
        {0.1f, "", "0.1"},
        {1e7f, "", "1E+07"},
        {1234567.f, "", "1234567"},
        {0.3, "R", "0.3"},
        {-0.0, "", "0"},
        {123, "G", "123"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format;
}

TEST(FormatNumberTest, CustomFormats) {
    // A 0 prints a digit even when there is none, a # only when needed, but a # after a 0 pads as
    // well: 5 in #0# gives 05. Sections split by semicolons serve positive, negative and zero
    // values; the negative one drops the sign, hence (3).
    const FormatCase cases[] = {
        {5, "00", "05"},
        {123, "00", "123"},
        {1.5, "0.00", "1.50"},
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1"},
        {0.5, "#.00", ".50"},
        {0, "#", ""},
        {0, "0", "0"},
        {1234567, "#,##0", "1,234,567"},
        {1234, "#,0.0", "1,234.0"},
        {1234567, "#,##0,", "1,235"}, // a trailing comma divides by a thousand
        {0.256, "0%", "26%"},
        {42, "0 pts", "42 pts"},
        {42, "'#'0", "#42"},
        {42, "\\#0", "#42"},
        {-3, "0;(0)", "(3)"},
        {3, "0;(0)", "3"},
        {0, "0;(0);zero", "zero"},
        {-3, "0", "-3"},
        {5, "#0#", "05"},
        {1234, "00-00", "12-34"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format;
}

TEST(FormatNumberTest, IntegerFormatsRejectFractions) {
    EXPECT_THROW(FormatNumber(1.5, "D2"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1.5, "X"), std::invalid_argument);
    EXPECT_THROW(FormatNumber(1, "Q"), std::invalid_argument);
}

TEST(CompositeTest, PlaceholdersFormatsAlignmentAndBraces) {
    EXPECT_EQ(Composite("{0:0}s/{1:0}s - {2:0}/{3:0}", {12.5f, 30.f, 2, 3}), "13s/30s - 2/3");
    EXPECT_EQ(Composite("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", {255, 235, 4, "hi"}),
              "<color=#FFEB04>hi</color>");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Composite("[{0,4}|{1,-4}]", {7, "ab"}), "[   7|ab  ]");
    EXPECT_EQ(Composite("{{{0}}}", {1}), "{1}");
    EXPECT_EQ(Composite("{0} {0}", {true}), "True True");
    EXPECT_EQ(Composite("{1}", {0, 0.25}), "0.25");
    // With one argument, index 1 is out of range; the others are a non-number, an unclosed brace,
    // a lone closing brace and a negative index.
    for (const char* bad : {"{1}", "{x}", "{0", "a}b", "{-1}"})
        EXPECT_THROW(Composite(bad, {0}), std::invalid_argument) << bad;
}

TEST(InvariantTextTest, ShortestRoundTripText) {
    EXPECT_EQ(InvariantText(0.1f), "0.1");
    EXPECT_EQ(InvariantText(0.1), "0.1");
    EXPECT_EQ(InvariantText(1.f / 3.f), "0.33333334");
    EXPECT_EQ(InvariantText(-2), "-2");
    EXPECT_EQ(InvariantText(false), "False");
    EXPECT_EQ(InvariantText("text"), "text");
}

TEST(ParseTest, IntegersAndDecimals) {
    EXPECT_EQ(toolkit::ParseInt(" -12 "), -12);
    EXPECT_EQ(toolkit::ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(toolkit::ParseInt64("99999999999"), 99999999999);
    EXPECT_EQ(toolkit::ParseDouble("1,234.5"), 1234.5);
    EXPECT_EQ(toolkit::ParseDouble("1,234.5", false), std::nullopt);
    EXPECT_EQ(toolkit::ParseDouble(",5"), std::nullopt);
    EXPECT_EQ(toolkit::ParseDouble("  2.5e-3 "), 0.0025);
    // Beyond the largest float, about 3.4e38; the result is empty, not infinity.
    EXPECT_EQ(toolkit::ParseFloat("3.4e39"), std::nullopt);
}

} // namespace
