/*
 * Checks that records survive a trip through JSON text, and that bad text or wrong types give an
 * empty result with a reason instead of an exception. The record types live in a named namespace
 * and are registered by macro; ToJson and FromJson then work on them, including nested records,
 * lists and enums. The last tests cover the limits on size, depth and key count, first through
 * CheckJsonLimits alone and then through FromJson, which puts a prefix before the same reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Json.h"

using namespace engine;

namespace jsontest {

// Enums travel as their numbers: Rewarded is written as 2, and the text "Banner" is rejected when
// read.
enum class Kind : int32_t { None = 0, Banner = 1, Rewarded = 2 };

struct Inner {
    std::string label;
    int count = 0;
};
MG_JSON_RECORD(Inner, label, count)

// Fields deliberately listed out of alphabetical order.
struct Record {
    std::string zeta;
    int alpha = 0;
    float ratio = 0;
    bool on = false;
    Kind kind = Kind::None;
    int64_t big = 0;
    uint32_t small = 0;
    Inner inner;
    std::vector<int> list;
};
MG_JSON_RECORD(Record, zeta, alpha, ratio, on, kind, big, small, inner, list)

// No initialisers: a missing member must still read as zero.
struct Bare {
    int a;
    float b;
    bool c;
    std::string d;
};
MG_JSON_RECORD(Bare, a, b, c, d)

struct WithDefaults {
    int lives = 3;
    std::string mode = "easy";
};
MG_JSON_RECORD(WithDefaults, lives, mode)

} // namespace jsontest

namespace {

using namespace jsontest;

TEST(Json, WritesMembersInFieldOrderAndReadsThemBack) {
    // The values probe the edges of each type: 1LL << 40 needs more than 32 bits, 4000000000 fits
    // only an unsigned 32-bit field, and 0.5 is exact in binary, so its text is predictable.
    Record r{"z", -5, 0.5f, true, Kind::Rewarded, 1LL << 40, 4000000000u, {"in", 2}, {1, 2}};
    const std::string text = ToJson(r);
    EXPECT_EQ(text, R"({"zeta":"z","alpha":-5,"ratio":0.5,"on":true,"kind":2,)"
                    R"("big":1099511627776,"small":4000000000,"inner":{"label":"in","count":2},)"
                    R"("list":[1,2]})");
    std::string error;
    auto back = FromJson<Record>(text, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->zeta, "z");
    EXPECT_EQ(back->alpha, -5);
    EXPECT_FLOAT_EQ(back->ratio, 0.5f);
    EXPECT_TRUE(back->on);
    EXPECT_EQ(back->kind, Kind::Rewarded);
    EXPECT_EQ(back->big, 1LL << 40);
    EXPECT_EQ(back->small, 4000000000u);
    EXPECT_EQ(back->inner.label, "in");
    EXPECT_EQ(back->inner.count, 2);
    EXPECT_EQ(back->list, (std::vector<int>{1, 2}));
}

TEST(Json, MissingOrNullMembersLeaveTheFieldsAtTheirInitialValues) {
    // An unknown member is skipped whatever it contains, and null counts as missing, so it is no
    // type error for a boolean.
    auto bare = FromJson<Bare>(R"({"unknown": [1, {"x": 2}], "c": null})");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->a, 0);
    EXPECT_EQ(bare->b, 0.f);
    EXPECT_FALSE(bare->c);
    EXPECT_EQ(bare->d, "");

    // A member absent from the text keeps the initialiser of its field, here 3 lives, instead of
    // becoming zero.
    auto partial = FromJson<WithDefaults>(R"({"mode":"hard"})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->lives, 3);
    EXPECT_EQ(partial->mode, "hard");

    // A number with a decimal point is accepted for an integer field when its value is whole, so
    // 3.0 reads as 3.
    auto nested = FromJson<Record>(R"({"inner":{"label":"x"},"alpha":3.0})");
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(nested->inner.label, "x");
    EXPECT_EQ(nested->inner.count, 0);
    EXPECT_EQ(nested->alpha, 3);
}

TEST(Json, BrokenTextOrWrongTypesFailWithAnErrorAndNeverThrow) {
    struct Case {
        const char* text;
        const char* errorPart; // a fragment the error must contain
    };
    // Several rows sit just past a limit: 2147483648 is one above the largest int,
    // 9223372036854775808 is 2^63, one above the largest int64_t, and 1e300 is beyond the range of
    // float. The row for the nested count shows that the error names the path from the outer field
    // inwards. The byte 0xFF never occurs in valid UTF-8, so that text already fails in the
    // parser.
    const Case cases[] = {
        {"", "parse"},
        {"{", "parse"},
        {"<html></html>", "parse"},
        {R"({"zeta":"a",})", "parse"},
        {"[1,2]", "expected an object"},
        {"42", "expected an object"},
        {R"({"alpha":"3"})", "alpha"},
        {R"({"alpha":true})", "alpha"},
        {R"({"alpha":3.5})", "whole number"},
        {R"({"alpha":1e20})", "does not fit"},
        {R"({"alpha":2147483648})", "does not fit"},
        {R"({"small":-1})", "does not fit"},
        {R"({"big":9223372036854775808})", "does not fit"},
        {R"({"big":9.3e18})", "does not fit"},
        {R"({"ratio":1e300})", "ratio"},
        {R"({"on":1})", "expected a boolean"},
        {R"({"zeta":5})", "zeta"},
        {R"({"kind":"Banner"})", "kind"},
        {R"({"inner":{"count":"x"}})", "inner: count"},
        {R"({"inner":[]})", "expected an object"},
        {R"({"list":[1,"two"]})", "list"},
        {"{\"zeta\":\"\xff\"}", "parse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // Declared outside the macro so that the result of the guarded call can still be checked
        // after it.
        std::optional<Record> r;
        EXPECT_NO_THROW(r = FromJson<Record>(c.text, &error));
        EXPECT_FALSE(r.has_value());
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_NO_THROW(FromJson<Record>(c.text)); // no error slot
    }
}

TEST(Json, WritingTextThatIsNotUtf8DoesNotThrow) {
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // The expected text below is split for the same reason.
    Inner bad{"a\xff"
              "b",
              1};
    std::string text;
    ASSERT_NO_THROW(text = ToJson(bad));
    auto back = FromJson<Inner>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->count, 1);
    // The invalid byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD;
    // the text around it is kept.
    EXPECT_EQ(back->label, "a\xEF\xBF\xBD"
                           "b");
}

TEST(Json, ParseJsonGivesTheDocumentOrTheError) {
    std::string error;
    auto doc = ParseJson(R"({"b":1,"a":2})", &error);
    ASSERT_TRUE(doc.has_value());
    // The document keeps the order of the text, with b before a, and does not sort its keys.
    EXPECT_EQ(doc->dump(), R"({"b":1,"a":2})");
    EXPECT_FALSE(ParseJson("{nope}", &error).has_value());
    EXPECT_FALSE(error.empty());
}

// Nested(2) gives [[]], so the depth equals the number of opening brackets.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// WithKeys(2) gives {"k0":{},"k1":{}}. The comma goes before each key but the first, so the text
// stays valid JSON.
std::string WithKeys(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{}";
    return text + "}";
}

TEST(Json, LimitsAreCheckedWithoutBuildingTheDocument) {
    // The three values are the largest size in bytes, the deepest nesting and the highest number
    // of keys. Each is inclusive: 100 bytes pass and 101 do not.
    const JsonLimits small{100, 3, 2};
    const std::pair<std::string, std::string> cases[] = {
        {Nested(3), ""},
        {Nested(4), "nested deeper than 3 levels"},
        {R"({"a":{"b":1}})", ""},                       // two keys at two levels
        {R"({"a":{"b":1},"c":2})", "more than 2 keys"}, // counted at every level
        {std::string(100, ' '), ""},                    // not JSON: parsing says why
        {std::string(101, ' '), "larger than 100 bytes"},
        {"[[[[", "nested deeper than 3 levels"}, // found before the text breaks
    };
    for (const auto& [text, exceeded] : cases)
        EXPECT_EQ(CheckJsonLimits(text, small), exceeded) << text.substr(0, 40);
    // Without explicit limits the defaults apply, again inclusive. These texts are roughly 100 kB,
    // so they stay within the default size limit and the message names keys or depth.
    EXPECT_EQ(CheckJsonLimits(WithKeys(10000)), "");
    EXPECT_EQ(CheckJsonLimits(WithKeys(10001)), "more than 10000 keys");
    EXPECT_EQ(CheckJsonLimits(Nested(64)), "");
    EXPECT_EQ(CheckJsonLimits(Nested(65)), "nested deeper than 64 levels");
    EXPECT_EQ(CheckJsonLimits(Nested(50000)), "nested deeper than 64 levels");
}

TEST(Json, ARecordBeyondTheLimitsIsRefusedWithTheReason) {
    // Reading into the generic Json type rules out a type mismatch, since it takes objects and
    // arrays alike; only the limits can refuse these texts.
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {WithKeys(10001), "document refused: more than 10000 keys"},
        {Nested(50000), "document refused: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(FromJson<Json>(c.text, &error).has_value());
        EXPECT_EQ(error, c.error);
    }
    // A small document of the same shape is accepted, which shows that the refusal above comes
    // from the number of keys.
    EXPECT_TRUE(FromJson<Json>(WithKeys(100)).has_value());
}

} // namespace
