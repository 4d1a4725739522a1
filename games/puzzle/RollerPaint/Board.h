#pragma once
// The grid's rules without frames: where a roll stops, which cells it paints, and the search
// for a swipe sequence that paints every floor cell (the bot's plan).
#include <cstdint>
#include <optional>
#include <vector>

#include "games/puzzle/RollerPaint/Level.h"

namespace RollerPaint {

// Swipe directions: screen right is +column, screen up is +row.
enum class Direction : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

constexpr Direction kDirections[] = {Direction::Right, Direction::Left, Direction::Up,
                                     Direction::Down};

// The cell step of a direction.
Cell Offset(Direction direction);

// Walls and floor of one grid. Cells off the grid count as wall.
struct Board {
    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> walls; // [column * rows + row], 1 = wall

    // The outer ring plus the layout's inner walls.
    static Board FromLayout(const Layout& layout);
    bool IsWall(Cell cell) const;
    bool Contains(Cell cell) const {
        return cell.column >= 0 && cell.row >= 0 && cell.column < columns && cell.row < rows;
    }
    int Index(Cell cell) const { return cell.column * rows + cell.row; }
    int FloorCount() const;
};

// The cells a roll from `from` passes over, in order, up to the cell before the first wall;
// empty when the neighbouring cell is a wall (the swipe is dropped).
std::vector<Cell> RollPath(const Board& board, Cell from, Direction direction);

// Largest search the solver runs before giving up (states held in memory at once).
constexpr size_t kMaxSearchStates = 2'000'000;

// The fewest swipes that paint every floor cell, the ball starting at `ball` with the cells
// marked in `painted` (indexed like Board::walls) already painted; the ball's own cell counts
// as painted. Nothing when no sequence exists, the grid has more than 64 floor cells, or the
// search grows past kMaxSearchStates.
std::optional<std::vector<Direction>> SolveSwipes(const Board& board, Cell ball,
                                                  const std::vector<bool>& painted);

} // namespace RollerPaint
