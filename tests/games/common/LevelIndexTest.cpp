/*
 * Checks LevelIndex against a table that covers wrapping, negative counters, empty lists and the
 * ends of the int32_t range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "games/common/LevelIndex.h"

// Levels repeat the list in order; a negative stored counter still lands in the list.
TEST(GamesLevelIndex, TheCounterPicksItsEntryRoundingTowardsMinusInfinity) {
    struct Case {
        int32_t counter, count, index;
    };
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // For -11 of 10, C++'s % gives -1, and adding the count gives 9. A count of zero or less gives
    // 0.
    const Case cases[] = {
        {7, 5, 2},     {0, 5, 0},
        {4, 5, 4},     {5, 5, 0},
        {12, 10, 2},   {-1, 5, 4},
        {-10, 5, 0},   {-11, 10, 9},
        {3, 0, 0},     {3, -4, 0},
        {kMin, 10, 2}, {kMax, 10, 7},
        {kMin, 1, 0},  {-1, kMax, kMax - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(games::LevelIndex(c.counter, c.count), c.index) << c.counter << " of " << c.count;
}
