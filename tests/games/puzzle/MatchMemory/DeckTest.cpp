/*
 * Checks how a deal is made: the pass count picks one of two decks, pairs are drawn from the
 * source, and the list is shuffled. Drawing and shuffling both take their random numbers from a
 * callable with an inclusive lower and an exclusive upper bound. The tests pass in a scripted one
 * to fix each choice and see the ranges asked for, then the engine's generator to check whole
 * deals over many seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "games/puzzle/MatchMemory/Deck.h"
#include "games/puzzle/MatchMemory/LevelGenerator.h"

using namespace MatchMemory;

namespace {

// A draw that returns scripted offsets from min, recording the ranges it was asked for.
struct ScriptedDraw {
    // Pass it through std::ref, or a copy would record the ranges and the test would see none. A
    // draw beyond the script throws from at().
    explicit ScriptedDraw(std::vector<int> o) : offsets(std::move(o)) {}
    std::vector<int> offsets;
    std::vector<std::pair<int, int>> asked;
    size_t next = 0;
    int operator()(int min, int max) {
        asked.push_back({min, max});
        return min + offsets.at(next++);
    }
};

} // namespace

TEST(LevelGeneratorTest, AnimalsForTheFirstFiveOfEveryTenFruitsForTheRest) {
    struct Case {
        int passCount;
        int deck;
    };
    // The last digit decides: 24 counts as 4 and 125 as 5. Below zero the groups of ten carry on,
    // so -1 acts as 9 and -6 as 4, where the plain C++ remainder would be -1 and -6.
    const Case cases[] = {{0, 0},  {4, 0},  {5, 1},  {9, 1},   {10, 0}, {14, 0},
                          {15, 1}, {19, 1}, {24, 0}, {125, 1}, {-1, 1}, {-6, 0}};
    LevelGenerator generator;
    for (const Case& c : cases)
        EXPECT_EQ(generator.LevelFor(c.passCount), c.deck) << "pass count " << c.passCount;
}

TEST(DeckTest, DrawsEachPickTwiceAndRemovesItFromTheSource) {
    ScriptedDraw draw{{3, 0, 5, 1, 1, 0}};
    std::vector<int> deck;
    ASSERT_TRUE(DrawPairs(std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}, kPairCount, deck,
                          std::ref(draw)));
    // Offset 3 takes 13 from the eight. Offset 0 then takes 10, and offset 5 of the remaining 11,
    // 12, 14, 15, 16, 17 takes 17. Removal closes the gap, so the same offset can later mean
    // another card.
    EXPECT_EQ(deck, (std::vector<int>{13, 13, 10, 10, 17, 17, 12, 12, 14, 14, 11, 11}));
    // The range shrinks by one after every pick.
    std::vector<std::pair<int, int>> ranges = {{0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}};
    EXPECT_EQ(draw.asked, ranges);
}

TEST(DeckTest, ASourceThatRunsOutStopsWithoutReadingPastIt) {
    std::vector<int> deck;
    // Six pairs are asked for and three can be had. The result is false, yet the pairs already
    // drawn stay in the deck.
    EXPECT_FALSE(
        DrawPairs(std::vector<int>{1, 2, 3}, kPairCount, deck, [](int min, int) { return min; }));
    EXPECT_EQ(deck, (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

TEST(DeckTest, ShuffleSwapsEachPositionWithOneAtOrAfterIt) {
    ScriptedDraw draw{{2, 0, 1, 0}};
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    // Offsets count from the current position, so offset 1 at i=2 means position 3. The last draw
    // has a single choice but is still made.
    ShuffleForward(list, std::ref(draw));
    // i=0 swaps with 2, i=1 stays, i=2 swaps with 3, i=3 stays.
    EXPECT_EQ(list, (std::vector<char>{'c', 'b', 'd', 'a'}));
    std::vector<std::pair<int, int>> ranges = {{0, 4}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(draw.asked, ranges);
}

TEST(DeckTest, WithTheEngineGeneratorEveryDealHasSixDistinctPairs) {
    std::map<int, int> firstCardSeen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::RandomGenerator rng(seed);
        // The generator is captured by reference, so the shuffle goes on from where the drawing
        // stopped instead of repeating its numbers.
        auto draw = [&rng](int min, int max) { return rng.Range(min, max); };
        std::vector<int> deck;
        ASSERT_TRUE(
            DrawPairs(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, kPairCount, deck, draw));
        ShuffleForward(deck, draw);
        ASSERT_EQ(deck.size(), 12u);
        std::map<int, int> counts;
        for (int card : deck)
            ++counts[card];
        // Six different cards, each seen twice, account for all twelve.
        ASSERT_EQ(counts.size(), 6u) << "seed " << seed;
        for (auto [card, n] : counts)
            ASSERT_EQ(n, 2) << "seed " << seed << " card " << card;
        ++firstCardSeen[deck.front()];
    }
    // Every picture can come first: the shuffle moves the drawn pairs apart.
    EXPECT_EQ(firstCardSeen.size(), 10u);
}
