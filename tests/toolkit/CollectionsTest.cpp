/*
 * Checks the list helpers for indexed access, random picks and moving elements on small literal
 * containers. Each test compares both the returned value and the state left in the container,
 * since several helpers change the list they are given. Calls with nothing to return are expected
 * to throw, and the exception type tells an index outside the list from a pick with no candidate
 * left.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "toolkit/Collections.h"

namespace {

using namespace ArrayExtentions;
namespace Lists = Orra::Quickhand::ListExtensions;

class CollectionsTest : public ::testing::Test {
  protected:
    engine::Engine engine{engine::EngineConfig{}};
};

TEST_F(CollectionsTest, LastReverseAndFresh) {
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(GetLast(v), 3);
    // The index counts back from the end: in a list of three, 0 is the last element, 2 the first,
    // and 3 is already out of range.
    EXPECT_EQ(GetReverse(v, 0), 3);
    EXPECT_EQ(GetReverse(v, 2), 1);
    EXPECT_THROW(GetReverse(v, 3), std::out_of_range);
    GetLast(v) = 9; // a reference into the list
    EXPECT_EQ(v.back(), 9);
    Fresh(v);
    EXPECT_TRUE(v.empty());
    EXPECT_THROW(GetLast(v), std::out_of_range);
}

TEST_F(CollectionsTest, RandomPicksCoverEveryIndexAndSkipTheExcludedOne) {
    std::array<std::string, 4> names{"a", "b", "c", "d"};
    std::map<std::string, int> seen;
    for (int i = 0; i < 400; ++i)
        ++seen[GetRandom(names)];
    // With even picks, 400 draws leave a given name out with chance (3/4)^400, so a missing name
    // means an index that cannot be reached.
    EXPECT_EQ(seen.size(), 4u);

    // Equal elements share their first index, so both copies of "b" are excluded.
    std::vector<std::string> list{"a", "b", "b", "c"};
    std::map<std::string, int> other;
    for (int i = 0; i < 400; ++i)
        ++other[GetRandom(list, std::string("b"))];
    EXPECT_EQ(other.count("b"), 0u);
    EXPECT_GT(other["a"], 0);
    EXPECT_GT(other["c"], 0);
    // Excluding something absent excludes nothing.
    EXPECT_NO_THROW(GetRandom(list, std::string("zzz")));
}

TEST_F(CollectionsTest, RandomPicksWithoutAnyChoiceAreErrors) {
    std::vector<int> empty;
    EXPECT_THROW(GetRandom(empty), std::out_of_range);
    std::vector<int> same{5, 5, 5};
    EXPECT_THROW(GetRandom(same, 5), std::invalid_argument);
    // An empty list gives out_of_range in the plain form but invalid_argument here, as when every
    // element is excluded.
    EXPECT_THROW(GetRandom(empty, 5), std::invalid_argument);
}

TEST_F(CollectionsTest, PopAndMoveTo) {
    std::vector<std::string> v{"x", "y", "z"};
    EXPECT_EQ(Lists::Pop(v, 1), "y");
    EXPECT_EQ(v, (std::vector<std::string>{"x", "z"}));
    EXPECT_THROW(Lists::Pop(v, 5), std::out_of_range);

    std::vector<std::string> target{"a"};
    // The moved elements go behind those already in the target and keep their order.
    Lists::MoveTo(v, target);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(target, (std::vector<std::string>{"a", "x", "z"}));
}

} // namespace
