/*
 * Pins down the conversion, text, number, colour and scene object helpers, mostly through tables
 * of input and expected result. The conversion tests compare the whole error text, so a change of
 * wording fails them as surely as a change of the accepted format. The tests on scene objects use
 * a fixture with a running engine and check local against world values, or one component type
 * against another on the same object.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ToolkitTest.h"
#include "engine/core/Log.h"
#include "toolkit/ExtensionMethods.h"

using namespace ExtensionMethods;

namespace {

// Runs f and returns the message of the invalid_argument it throws, or a marker that no expected
// message equals. An exception of another type is not caught here and fails the test.
template <class F> std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(no error)";
}

struct IntCase {
    const char* text;
    std::optional<int32_t> value; // none: the conversion error
};

TEST(ToIntTest, AcceptsOnlyASignedDecimalIntegerWithSurroundingSpace) {
    // The limits come in pairs: 2147483647 and -2147483648 convert, while the numbers one step
    // beyond each are errors and do not wrap or clamp.
    const IntCase cases[] = {
        {"42", 42},
        {"  42  ", 42},
        {"\t-7\r\n", -7},
        {"+7", 7},
        {"-0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"4.2", std::nullopt},
        {"42abc", std::nullopt},
        {"4 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"- 4", std::nullopt},
        {"+-4", std::nullopt},
        {"--4", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"\xEF\xBC\x94\xEF\xBC\x92", std::nullopt}, // full-width digits
    };
    for (const IntCase& c : cases) {
        if (c.value) {
            EXPECT_EQ(ToInt(std::string_view(c.text), "label"), *c.value) << c.text;
        } else {
            // The message quotes the text as it was passed, before trimming: the three spaces
            // appear as three spaces between the quotes.
            EXPECT_EQ(ErrorOf([&] { ToInt(std::string_view(c.text), "level index"); }),
                      "Invalid conversion: string (\"" + std::string(c.text) +
                          "\") to int (level index)")
                << c.text;
        }
    }
}

TEST(ToIntTest, ReadsTheNumericValueOfAnyCharacter) {
    const std::pair<char32_t, int32_t> cases[] = {
        {U'0', 0},       {U'7', 7}, {U'\u0667', 7}, // Arabic-Indic seven
        {U'\u00BD', 0},                             // one half, truncated
        {U'\u216B', 12},                            // roman numeral twelve
        {U'\u00B2', 2},                             // superscript two
        {U'\u2473', 20},                            // circled twenty
    };
    for (auto [c, v] : cases)
        EXPECT_EQ(ToInt(c, "x"), v) << static_cast<uint32_t>(c);
    EXPECT_EQ(ErrorOf([] { ToInt(U'a', "grid cell"); }),
              "Invalid conversion: char ('a') to int (grid cell)");
    // The character is written into the message as UTF-8, so U+00E9 appears as the two bytes C3
    // A9.
    EXPECT_EQ(ErrorOf([] { ToInt(U'\u00E9', "x"); }),
              "Invalid conversion: char ('\xC3\xA9') to int (x)");
}

TEST(ToFloatTest, ReadsDecimalNumbersWithAPointOnEveryDevice) {
    // Empty text is 0 here, although ToInt rejects it. A number too small for a float, such as
    // 1e-60, also becomes 0, while one too large, such as 1e40, is an error.
    const std::pair<const char*, float> good[] = {
        {"", 0.f},   {"1.5", 1.5f}, {" -2.25 ", -2.25f}, {"1e3", 1000.f}, {".5", 0.5f},
        {"5.", 5.f}, {"+3", 3.f},   {"1E-2", 0.01f},     {"1e-60", 0.f},  {"0.1", 0.1f},
    };
    for (auto [text, v] : good)
        EXPECT_EQ(ToFloat(text, "x"), v) << text;
    // A comma is never a decimal point: "1,5" is an error, not a silent 15.
    for (const char* bad : {"abc", "1.2.3", "1,5", ".", "e5", "1e", "1e40", "NaN", "- 1"})
        EXPECT_EQ(ErrorOf([&] { ToFloat(bad, "speed"); }),
                  "Invalid conversion: string (\"" + std::string(bad) + "\") to float (speed)")
            << bad;
}

TEST(ToColorTest, ParsesHtmlColoursAndRetriesWithAHash) {
    const engine::Color red{1, 0, 0, 1};
    // Three and four digit forms double each digit, so F00 means FF0000 and F00F adds the alpha
    // FF. Digits without a hash and names in either case must give the same red.
    for (const char* text : {"#FF0000", "#ff0000", "FF0000", "#F00", "F00", "red", "Red", "#F00F"})
        EXPECT_EQ(ToColor(text), red) << text;
    // The fourth byte is alpha: hex 80 is 128, giving 128/255 and not exactly one half.
    EXPECT_EQ(ToColor("#00000080"), (engine::Color{0, 0, 0, 128 / 255.f}));
    EXPECT_EQ(ToColor("cornflowerblue"), engine::Color::RGBA8(0x64, 0x95, 0xED));
    for (const char* bad : {"nope", "", "#", "#GG0000", "#12345", "FF00001"})
        EXPECT_EQ(ErrorOf([&] { ToColor(bad); }),
                  "Invalid conversion: string (\"" + std::string(bad) + "\") to color")
            << bad;
}

TEST(TrimSplitTest, TrimsTheWholeAndEveryPieceAndKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    // Trimming the whole removes only the outer spaces and leaves "a , b ,c,"; the comma now at
    // the end still separates, which gives the empty fourth piece.
    EXPECT_EQ(TrimSplit(" a , b ,c, ", ','), (V{"a", "b", "c", ""}));
    EXPECT_EQ(TrimSplit("", ','), (V{""}));
    EXPECT_EQ(TrimSplit("   ", ','), (V{""}));
    EXPECT_EQ(TrimSplit("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(TrimSplit(",", ','), (V{"", ""}));
    EXPECT_EQ(TrimSplit("ME", ','), (V{"ME"}));
    // The whole text is trimmed first, so a trailing line break adds no piece.
    EXPECT_EQ(TrimSplit("Anna;3\nBen;4\n", '\n'), (V{"Anna;3", "Ben;4"}));
    EXPECT_EQ(TrimSplit("\xC2\xA0x\xC2\xA0|\xE3\x80\x80y", '|'), (V{"x", "y"})); // Unicode spaces
    // The separator is a whole code point that takes two bytes in UTF-8. The literal is broken in
    // two because "b" is a hex digit and would otherwise be read as part of the \xB7 escape.
    EXPECT_EQ(TrimSplit("a\xC2\xB7"
                        "b",
                        U'\u00B7'),
              (V{"a", "b"}));
}

TEST(StringHelpersTest, UppercaseFirstLetterAndPowers) {
    EXPECT_EQ(UppercaseFirstLetter(""), "");
    EXPECT_EQ(UppercaseFirstLetter("hello world"), "Hello world");
    EXPECT_EQ(UppercaseFirstLetter("\xC3\xA9lan"), "\xC3\x89lan"); // é -> É
    EXPECT_EQ(UppercaseFirstLetter("1st"), "1st");

    EXPECT_EQ(ToPowerOf(2, 10), 1024);
    EXPECT_EQ(ToPowerOf(-2, 3), -8);
    EXPECT_EQ(ToPowerOf(7, 0), 1);
    // A negative exponent gives 1, as exponent 0 does, and no fraction or error.
    EXPECT_EQ(ToPowerOf(7, -3), 1);
    EXPECT_EQ(ToPowerOf(2, 31), INT32_MIN); // wraps
    EXPECT_EQ(ToPowerOf(2, 32), 0);
}

TEST(IsBetweenTest, BoundsCountWhenApproximatelyReached) {
    struct Case {
        float value, min, max;
        bool expected;
    };
    // The tolerance grows with the size of the numbers. At 1000 a millionth is 0.001, so an excess
    // of 0.0005 passes and 0.01 fails; at 1 an excess of 0.00001 is already ten times too much.
    // Reversed bounds, as in the last case, are not swapped.
    const Case cases[] = {
        {0.5f, 0, 1, true},
        {0, 0, 1, true},
        {1, 0, 1, true},
        {1000.0005f, 0, 1000, true}, // above max by less than a millionth of it
        {1000.01f, 0, 1000, false},
        {1.00001f, 0, 1, false},
        {-0.0000001f, 0, 1, false}, // near zero only a few smallest floats count
        {0.9999999f, 1, 2, true},
        {std::nextafter(0.f, -1.f), 0, 1, true},
        {2, 3, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBetween(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
}

TEST(ColorHelpersTest, AlphaVectorsAndDistance) {
    engine::Color c{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(WithAlpha(c, 0.25f), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(ToVector3(c), (engine::Vec3{0.2f, 0.4f, 0.6f}));
    // Alpha takes no part in the distance: counting it would give the square root of 2 here and 2
    // in the next line.
    EXPECT_FLOAT_EQ(DistanceTo({1, 0, 0, 1}, {0, 0, 0, 0}), 1.f);
    EXPECT_FLOAT_EQ(DistanceTo({1, 1, 1, 0}, {0, 0, 0, 1}), std::sqrt(3.f));
}

class ObjectHelpersTest : public toolkit_test::EngineTest {};

TEST_F(ObjectHelpersTest, AxisSettersWorkInTheirOwnSpace) {
    engine::SceneObject& parent = Make("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::SceneObject& child = Make("child", &parent);
    engine::Transform& t = child.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    // The plain setters work in world space. With the parent at x = 10, world x = 0 needs local x
    // = -10, and y and z must stay as they were.
    SetPositionX(t, 0);
    EXPECT_EQ(t.LocalPosition(), (engine::Vec3{-10, 2, 3}));
    SetLocalPositionZ(t, 7);
    AddPositionY(t, 5);
    // World y is the local 2 plus the added 5, and z is the local 7, since the parent is shifted
    // only along x.
    EXPECT_EQ(t.Position(), (engine::Vec3{0, 7, 7}));
    SetLocalScaleY(t, 4);
    EXPECT_EQ(t.LocalScale(), (engine::Vec3{1, 4, 1}));

    t.SetLocalEulerAngles({0, 0, 30});
    engine::Quat rotation = t.LocalRotation();
    TransformExtentions::ResetTransform(child);
    EXPECT_EQ(t.LocalScale(), engine::Vec3::One());
    EXPECT_EQ(t.LocalPosition(), (engine::Vec3{}));
    // The reset covers scale and position only; the 30 degree turn set above must survive it.
    EXPECT_EQ(t.LocalRotation(), rotation);
}

TEST_F(ObjectHelpersTest, LayersByNameAndSizeWithoutShapes) {
    engine::SceneObject& o = Make("o");
    SetLayer(o, "UI");
    EXPECT_EQ(o.Layer(), 5);
    engine::LogCapture log;
    SetLayer(o, "NoSuchLayer");
    // An unknown name leaves the layer at its former value and is reported as a warning, not an
    // exception.
    EXPECT_EQ(o.Layer(), 5);
    EXPECT_TRUE(log.Contains("NoSuchLayer", engine::LogLevel::Warning));

    o.GetTransform().SetLocalScale({2, 3, 4});
    o.GetTransform().SetPosition({5, 5, 5});
    // For an object without shapes the size is its scale, and the position must not enter into it.
    EXPECT_EQ(Size(o), (engine::Vec3{2, 3, 4}));
}

struct Flag : engine::Behaviour {};
struct Other : engine::Behaviour {};

TEST_F(ObjectHelpersTest, ComponentLookupAndSwitching) {
    engine::SceneObject& o = Make("o");
    Flag& a = o.AddComponent<Flag>();
    Flag& b = o.AddComponent<Flag>();
    Other& c = o.AddComponent<Other>();
    Flag* found = nullptr;
    EXPECT_TRUE(HasComponent(o, found));
    // With two components of the type, the one added first is returned.
    EXPECT_EQ(found, &a);
    engine::SceneObject& empty = Make("empty");
    EXPECT_FALSE(HasComponent(empty, found));
    // A failed lookup clears the output pointer, which still held the address of a from the
    // successful one.
    EXPECT_EQ(found, nullptr);

    // The call is given a component, not the object: it reaches every Flag on the object that c
    // belongs to, and leaves c itself alone because its type is Other.
    DisableComponents<Flag>(c);
    EXPECT_FALSE(a.Enabled());
    EXPECT_FALSE(b.Enabled());
    EXPECT_TRUE(c.Enabled());
    EnableComponents<Flag>(o);
    EXPECT_TRUE(a.Enabled() && b.Enabled());
}

} // namespace
