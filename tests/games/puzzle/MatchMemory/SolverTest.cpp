/*
 * Checks which card the solver turns next, given the cards on the table and the picture already
 * turned.
 */
#include <gtest/gtest.h>

#include "games/puzzle/MatchMemory/Solver.h"

using namespace MatchMemory;

TEST(SolverTest, PicksTheTurnedCardsPartnerElseTheFirstClosedCard) {
    struct Case {
        const char* what;
        std::vector<CardState> cards;
        std::optional<int32_t> turned;
        int expected;
    };
    // Expected values are indexes, with -1 for no card to turn. With picture 1 turned, index 3
    // wins over the closed cards at 1 and 2 because its id matches.
    const Case cases[] = {
        {"nothing turned: first closed", {{1, true}, {2, false}, {1, true}, {2, false}}, {}, 1},
        {"partner of the turned card", {{1, true}, {2, false}, {3, false}, {1, false}}, 1, 3},
        {"all open", {{1, true}, {1, true}}, {}, -1},
        {"partner missing: any closed card", {{1, true}, {2, false}}, 7, 1},
        {"empty table", {}, {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextCard(c.cards, c.turned), c.expected) << c.what;
}
