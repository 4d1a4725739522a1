#include "games/puzzle/RollerPaint/Board.h"

#include <gtest/gtest.h>

namespace RollerPaint {
namespace {

// Paints the path of each move like the ball does; true when every floor cell is painted.
bool PaintsEverything(const Board& board, Cell ball, const std::vector<Direction>& moves) {
    std::vector<bool> painted(board.walls.size(), false);
    painted[board.Index(ball)] = true;
    for (Direction d : moves) {
        auto path = RollPath(board, ball, d);
        if (path.empty()) return false; // a wasted swipe is not a shortest plan
        for (Cell c : path)
            painted[board.Index(c)] = true;
        ball = path.back();
    }
    for (size_t i = 0; i < painted.size(); ++i)
        if (!board.walls[i] && !painted[i]) return false;
    return true;
}

Board Open(int columns, int rows, std::vector<Cell> walls = {}) {
    Layout layout;
    layout.column = static_cast<float>(columns);
    layout.row = static_cast<float>(rows);
    layout.walls = std::move(walls);
    return Board::FromLayout(layout);
}

TEST(RollerBoard, RollStopsBeforeTheFirstWall) {
    // 6 x 5 grid: floor x 1..4, z 1..3, one wall at (3, 1).
    Board board = Open(6, 5, {{3, 1}});
    auto right = RollPath(board, {1, 1}, Direction::Right);
    EXPECT_EQ(right, (std::vector<Cell>{{2, 1}}));
    auto up = RollPath(board, {1, 1}, Direction::Up);
    EXPECT_EQ(up, (std::vector<Cell>{{1, 2}, {1, 3}}));
    EXPECT_TRUE(RollPath(board, {1, 1}, Direction::Left).empty());
    EXPECT_TRUE(RollPath(board, {1, 1}, Direction::Down).empty());
    EXPECT_TRUE(board.IsWall({-1, 2}));
    EXPECT_TRUE(board.IsWall({6, 2}));
}

TEST(RollerBoard, SolverPaintsEveryBuiltInLayout) {
    Level level;
    for (int i = 0; i < kLayoutCount; ++i) {
        SCOPED_TRACE(i);
        auto layout = DecodeLayout(level, i);
        ASSERT_TRUE(layout);
        Board board = Board::FromLayout(*layout);
        auto plan = SolveSwipes(board, layout->start, {});
        ASSERT_TRUE(plan);
        EXPECT_TRUE(PaintsEverything(board, layout->start, *plan));
    }
}

TEST(RollerBoard, SolverFindsTheShortestPlan) {
    // A corridor 1..3 wide: one swipe right paints it.
    Board corridor = Open(5, 3);
    auto plan = SolveSwipes(corridor, {1, 1}, {});
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, std::vector<Direction>{Direction::Right});
    // Already painted: nothing to do.
    std::vector<bool> painted(corridor.walls.size(), true);
    auto none = SolveSwipes(corridor, {2, 1}, painted);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(RollerBoard, SolverContinuesFromAPartlyPaintedGrid) {
    Level level;
    auto layout = DecodeLayout(level, 5);
    ASSERT_TRUE(layout);
    Board board = Board::FromLayout(*layout);
    auto full = SolveSwipes(board, layout->start, {});
    ASSERT_TRUE(full && full->size() > 2);
    // Play two moves, then ask again from there.
    Cell ball = layout->start;
    std::vector<bool> painted(board.walls.size(), false);
    painted[board.Index(ball)] = true;
    for (int k = 0; k < 2; ++k)
        for (Cell c : RollPath(board, ball, (*full)[k]))
            painted[board.Index(c)] = true, ball = c;
    auto rest = SolveSwipes(board, ball, painted);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->size(), full->size() - 2);
}

TEST(RollerBoard, UnreachableFloorHasNoPlan) {
    // The wall column at x = 3 cuts the floor in two.
    Board board = Open(6, 4, {{3, 1}, {3, 2}});
    EXPECT_FALSE(SolveSwipes(board, {1, 1}, {}));
    // A ball on a wall cannot play.
    EXPECT_FALSE(SolveSwipes(board, {3, 1}, {}));
}

TEST(RollerBoard, CellsOnlyPassedDiagonallyNeedTheirOwnRoll) {
    // 5 x 5 open floor 3 x 3 with a wall in the middle: the ring of eight is paintable.
    Board ring = Open(5, 5, {{2, 2}});
    auto plan = SolveSwipes(ring, {1, 1}, {});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->size(), 4u);
    EXPECT_TRUE(PaintsEverything(ring, {1, 1}, *plan));
}

} // namespace
} // namespace RollerPaint
