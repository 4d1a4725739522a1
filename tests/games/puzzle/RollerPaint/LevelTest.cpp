/*
 * Checks the built-in layouts from text to board: the raw entries, their parsing into sizes and
 * cells, and the floor left once the walls are placed.
 */
#include "games/puzzle/RollerPaint/Level.h"

#include <gtest/gtest.h>

#include "games/puzzle/RollerPaint/Board.h"

namespace RollerPaint {
namespace {

struct LayoutRow {
    int index;
    float columns, rows, view;
    Cell ball;
    // Counts only the walls listed in the layout; the border is added by the board. Layout 0 is 5
    // x 6, so inside the border there are 3 x 4 = 12 cells; less 2 walls and the start, 9 are
    // free.
    size_t innerWalls;
    int free;
};

// The decoded layouts: size, camera, ball, wall count and cells to paint besides the start.
const LayoutRow kLayouts[] = {
    {0, 5, 6, 8, {1, 1}, 2, 9},     {1, 7, 7, 9, {1, 1}, 8, 16},    {2, 7, 7, 9, {1, 1}, 8, 16},
    {3, 7, 7, 9, {1, 1}, 9, 15},    {4, 9, 10, 12, {1, 1}, 24, 31}, {5, 9, 10, 12, {1, 1}, 18, 37},
    {6, 9, 10, 12, {1, 1}, 18, 37}, {7, 7, 7, 9, {1, 1}, 3, 21},    {8, 10, 10, 12, {2, 1}, 25, 38},
    {9, 9, 9, 11, {1, 1}, 19, 29},
};

TEST(RollerLevel, DecodesEveryBuiltInLayout) {
    Level level;
    for (const auto& row : kLayouts) {
        SCOPED_TRACE(row.index);
        auto layout = DecodeLayout(level, row.index);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->column, row.columns);
        EXPECT_EQ(layout->row, row.rows);
        EXPECT_EQ(layout->viewSize, row.view);
        EXPECT_EQ(layout->start, row.ball);
        EXPECT_EQ(layout->walls.size(), row.innerWalls);
        Board board = Board::FromLayout(*layout);
        // FloorCount includes the start cell, which the table leaves out.
        EXPECT_EQ(board.FloorCount() - 1, row.free);
        EXPECT_FALSE(board.IsWall(layout->start));
    }
}

TEST(RollerLevel, TrailingSeparatorLeavesAnEmptyEleventhEntry) {
    Level level;
    EXPECT_EQ(level.GetPlatforms(0), "5:6:8");
    EXPECT_EQ(level.GetPlatforms(9), "9:9:11");
    EXPECT_EQ(level.GetPlatforms(10), "");
    // The first cell is the ball's start and the other three are walls, as in row 7 of the table.
    EXPECT_EQ(level.GetParts(7), "1;1:5;1:1;5:3;3");
    EXPECT_EQ(level.GetParts(10), "");
    EXPECT_EQ(level.GetParts(-1), "");
    EXPECT_FALSE(DecodeLayout(level, 10));
}

TEST(RollerLevel, MalformedEntriesDecodeToNothing) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Sizes may have blanks around them and fractions, but there must be three numbers.
    const Case platforms[] = {{"5:6:8", true},  {" 7 : 7 : 9 ", true}, {"5:6", false},
                              {"5:x:8", false}, {"", false},           {"5.5:6:8", true}};
    for (const auto& c : platforms)
        EXPECT_EQ(ParsePlatform(c.text).has_value(), c.ok) << c.text;
    // Cells are stricter: exactly two whole numbers, though negative ones parse.
    const Case cells[] = {{"1;1", true},    {"10;-2", true}, {"1", false},
                          {"1;1;1", false}, {"a;1", false},  {"1.5;1", false}};
    for (const auto& c : cells)
        EXPECT_EQ(ParseCell(c.text).has_value(), c.ok) << c.text;
}

// An empty text gives one empty piece rather than none, and a closing separator adds an empty last
// piece.
TEST(RollerLevel, SplitKeepsEmptyPieces) {
    EXPECT_EQ(Split("a|b|", '|'), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(Split("", ':'), (std::vector<std::string>{""}));
}

} // namespace
} // namespace RollerPaint
