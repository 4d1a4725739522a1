// The flag quiz's shipped questions: real countries, fair options, flags the font draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Glyphs.h"
#include "games/quiz/FlagQuiz/FlagQuizData.h"

namespace {

using namespace FlagQuiz;

// Flags that are told apart only by shade or detail; no two of a group may meet in one question.
const std::vector<std::set<std::string>> kLookAlikes = {
    {"TD", "RO", "AD", "MD"},
    {"ID", "MC", "PL", "SG"},
    {"IE", "IT", "CI", "MX"},
    {"NL", "LU", "PY", "HR"},
    {"AU", "NZ"},
    {"NO", "IS"},
    {"SN", "ML", "GN", "CM"},
    {"CO", "EC", "VE"},
    {"SI", "SK", "RU", "RS"},
    {"AT", "LV", "LB"},
    {"JP", "BD", "PW"},
    {"US", "LR", "MY"},
    {"HT", "LI"},
    {"EG", "SY", "IQ", "YE"},
    {"JO", "PS", "SD"},
    {"CA", "PE"},
    {"DE", "BE"},
    {"IN", "NE"},
    {"DK", "CH"},
    {"QA", "BH"},
    {"FR", "NL"},
};

// The ten is exact because the picture suite picks a question by the level modulo ten: level 13
// must show question 3 and level -1 question 9.
TEST(FlagQuizData, TenQuestionsEachOfADifferentCountry) {
    const auto questions = Questions();
    ASSERT_EQ(questions.size(), 10u);
    std::set<std::string> codes;
    for (const Question& q : questions)
        EXPECT_TRUE(codes.insert(q.countryCode).second) << q.countryCode << " asked twice";
}

// Options are compared by country code, not by text, so two spellings of one country would count
// as a repeat.
TEST(FlagQuizData, FourDistinctKnownCountriesWithTheFlagsCountryAtTheRightIndex) {
    for (const Question& q : Questions()) {
        SCOPED_TRACE(q.countryCode);
        ASSERT_EQ(q.options.size(), 4u);
        // The range is asserted before the index is used, because an index outside the options
        // would read past the vector. A failed ASSERT leaves the whole test, so later questions go
        // unchecked.
        ASSERT_GE(q.correctIndex, 0);
        ASSERT_LT(q.correctIndex, 4);
        EXPECT_EQ(CodeOf(q.options[static_cast<size_t>(q.correctIndex)]), q.countryCode);
        std::set<std::string> seen;
        for (const std::string& option : q.options) {
            EXPECT_FALSE(CodeOf(option).empty()) << option << " is no listed country";
            EXPECT_TRUE(seen.insert(CodeOf(option)).second) << option << " twice";
        }
    }
}

TEST(FlagQuizData, TheRightAnswerMovesAcrossEveryRow) {
    std::set<int32_t> rows;
    for (const Question& q : Questions())
        rows.insert(q.correctIndex);
    // Comparing whole sets fails both when a row is never the right one and when an index lies
    // outside 0 to 3.
    EXPECT_EQ(rows, (std::set<int32_t>{0, 1, 2, 3}));
}

TEST(FlagQuizData, NoTwoLookAlikeFlagsMeetInOneQuestion) {
    for (const Question& q : Questions()) {
        for (const auto& group : kLookAlikes) {
            // The count starts anew for each group because a country may stand in several. NL is
            // grouped with LU and, separately, with FR, so LU and FR may meet in a question
            // without NL.
            int inGroup = 0;
            for (const std::string& option : q.options)
                inGroup += group.count(CodeOf(option)) ? 1 : 0;
            EXPECT_LE(inGroup, 1) << q.countryCode << " meets a look-alike flag";
        }
    }
}

TEST(FlagQuizData, EveryCountryIsAFlagTheEmojiFontDraws) {
    for (const Country& c : Countries()) {
        SCOPED_TRACE(c.code);
        // A flag emoji is two regional indicator symbols of four UTF-8 bytes each, hence 8.
        EXPECT_EQ(engine::Glyphs::FlagSequence(c.code).size(), 8u);
        EXPECT_FALSE(engine::Glyphs::IsPlaceholder(engine::Glyphs::Flag(c.code)));
    }
}

} // namespace
