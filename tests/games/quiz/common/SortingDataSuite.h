/*
 * Feeds short texts to the parser and checks the entries or the error it gives, then repeats the
 * random draws over runs of consecutive seeds, so that a failing seed fails again on the next run.
 * The tests are type-parameterised: they are only defined here, and none runs until a test program
 * instantiates the suites. The bodies never use the type parameter, so it only tells one quiz's
 * run from another's. A new test must also be listed in the registration at the end, or gtest
 * stops with an error.
 */
#pragma once
// The sorting quizzes' data reader and the draws made from it, without frames. A quiz's test
// folder adds both suites with
//   INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortingData, InstagramSortTraits);
//   INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortingDraws, InstagramSortTraits);
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "games/quiz/common/SortingData.h"

template <class Traits> class SortingData : public ::testing::Test {};
TYPED_TEST_SUITE_P(SortingData);

// The sample puts spaces round both fields, a CRLF ending, a leading tab and a negative number in
// one text. Its last newline must not count as a fourth, empty line.
TYPED_TEST_P(SortingData, ReadsEntriesInFileOrderTrimmingLinesAndNames) {
    const quiz::SortingData d =
        quiz::ParseSortingData("  Alpha ; 30\r\nBeta;20\n\t Gamma;-5 \n", "x.txt");
    ASSERT_TRUE(d.Ok()) << d.error;
    ASSERT_EQ(d.entries.size(), 3u);
    EXPECT_EQ(d.entries[0].name, "Alpha");
    EXPECT_EQ(d.entries[0].number, 30);
    EXPECT_EQ(d.entries[1].name, "Beta");
    EXPECT_EQ(d.entries[2].name, "Gamma");
    EXPECT_EQ(d.entries[2].number, -5);
}

TYPED_TEST_P(SortingData, RefusesABadFileNamingTheLineAndKeepsNothing) {
    struct Case {
        const char* text;
        const char* expected; // part of the error
    } cases[] = {
        {"A;1\nB 2\nC;3", "data.txt: line 2: no \";\""},
        {"A;1\nB;two\nC;3", "data.txt: line 2: \"two\" is not a whole number"},
        {"A;1\nB;2x\nC;3", "line 2"},
        {"A;1\nB;\nC;3", "line 2"},
        {"A;1\nB;99999999999\nC;3", "line 2"},
        {"A;1\n\nC;3\nD;4", "data.txt: line 2: empty line"},
        {"A;1\n;2\nC;3", "line 2: no name"},
        {"A;1\nB;2\nA;3", "data.txt: line 3: the name \"A\" is repeated"},
        {"A;1\nB;2", "three entries are needed, the file has 2"},
        {"", "data.txt: line 1: empty line"},
        {"A;1;2\nB;2\nC;3", "line 1"},
    };
    // Line numbers count from 1. 99999999999 does not fit a 32-bit int, and "2x" fails because the
    // whole field must be the number. The text with a blank line still holds three good entries,
    // so only the blank line can refuse it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const quiz::SortingData d = quiz::ParseSortingData(c.text, "data.txt");
        EXPECT_FALSE(d.Ok());
        EXPECT_NE(d.error.find(c.expected), std::string::npos) << d.error;
        EXPECT_TRUE(d.entries.empty());
    }
}

// The draws use the engine's generator.
template <class Traits> class SortingDraws : public ::testing::Test {
  protected:
    engine::Engine engine{engine::EngineConfig{}};
};
TYPED_TEST_SUITE_P(SortingDraws);

TYPED_TEST_P(SortingDraws, ThreeEntriesFillTheSlotsInOrder) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Only one increasing choice of three exists among three entries, so no seed may change
        // it.
        EXPECT_EQ(quiz::ChooseSlots(3), (std::array<int, 3>{0, 1, 2}));
    }
}

TYPED_TEST_P(SortingDraws, ChosenEntriesAreIncreasingAndEveryEntryIsReachable) {
    for (int count : {4, 7, 30}) {
        SCOPED_TRACE(count);
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 3000; ++seed) {
            engine::Random::InitState(seed);
            const std::array<int, 3> p = quiz::ChooseSlots(count);
            ASSERT_GE(p[0], 0);
            ASSERT_LT(p[0], p[1]);
            ASSERT_LT(p[1], p[2]);
            ASSERT_LT(p[2], count);
            seen.insert(p.begin(), p.end());
        }
        // The draws stay within 0 to count - 1, so a set of that size holds every index.
        EXPECT_EQ(static_cast<int>(seen.size()), count);
    }
}

TYPED_TEST_P(SortingDraws, TheDealIsAnOrderOfTheThreeSlots) {
    std::set<std::array<int, 3>> orders;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random::InitState(seed);
        std::array<int, 3> d = quiz::DealOrder();
        // Stored before the sort below, which loses the dealt order.
        orders.insert(d);
        std::sort(d.begin(), d.end());
        ASSERT_EQ(d, (std::array<int, 3>{0, 1, 2}));
    }
    EXPECT_EQ(orders.size(), 6u) << "every order of the cards turns up";
}

REGISTER_TYPED_TEST_SUITE_P(SortingData, ReadsEntriesInFileOrderTrimmingLinesAndNames,
                            RefusesABadFileNamingTheLineAndKeepsNothing);
REGISTER_TYPED_TEST_SUITE_P(SortingDraws, ThreeEntriesFillTheSlotsInOrder,
                            ChosenEntriesAreIncreasingAndEveryEntryIsReachable,
                            TheDealIsAnOrderOfTheThreeSlots);
