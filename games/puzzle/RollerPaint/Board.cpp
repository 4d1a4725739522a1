/*
 * Models the grid as a flat wall array and searches it breadth-first for the shortest winning
 * swipe list. FromLayout builds the array, RollPath walks it up to a wall, and SolveSwipes applies
 * RollPath to pairs of ball cell and painted set. Cells are numbered by Board::Index throughout,
 * so the search can store a position as one integer.
 */
#include "games/puzzle/RollerPaint/Board.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace RollerPaint {

Cell Offset(Direction direction) {
    switch (direction) {
    case Direction::Right:
        return {1, 0};
    case Direction::Left:
        return {-1, 0};
    case Direction::Up:
        return {0, 1};
    case Direction::Down:
        return {0, -1};
    }
    return {0, 0};
}

Board Board::FromLayout(const Layout& layout) {
    Board board;
    board.columns = static_cast<int>(layout.column);
    board.rows = static_cast<int>(layout.row);
    board.walls.assign(static_cast<size_t>(std::max(board.columns * board.rows, 0)), 0);
    for (int i = 0; i < board.columns; ++i)
        for (int j = 0; j < board.rows; ++j)
            if (i == 0 || j == 0 || i == board.columns - 1 || j == board.rows - 1)
                board.walls[board.Index({i, j})] = 1;
    // An inner wall off the grid is ignored here, whereas DecodeLayout rejects the whole layout.
    for (Cell wall : layout.walls)
        if (board.Contains(wall)) board.walls[board.Index(wall)] = 1;
    return board;
}

bool Board::IsWall(Cell cell) const {
    // Contains must come first, as Index gives no valid position for an off-grid cell.
    return !Contains(cell) || walls[Index(cell)] != 0;
}

int Board::FloorCount() const {
    return static_cast<int>(std::count(walls.begin(), walls.end(), 0));
}

std::vector<Cell> RollPath(const Board& board, Cell from, Direction direction) {
    std::vector<Cell> path;
    Cell step = Offset(direction);
    Cell next{from.column + step.column, from.row + step.row};
    // Off-grid cells count as wall, so a walk in any of the four directions ends even without a
    // ring. With 6 rows and column 1 open, Up from (1, 1) yields rows 2, 3 and 4.
    while (!board.IsWall(next)) {
        path.push_back(next);
        next = {next.column + step.column, next.row + step.row};
    }
    return path;
}

namespace {

struct State {
    int cell;
    uint64_t mask;
    bool operator==(const State&) const = default;
};

struct StateHash {
    size_t operator()(const State& s) const {
        return std::hash<uint64_t>()(s.mask * 0x9E3779B97F4A7C15ull ^ uint64_t(s.cell));
    }
};

struct Visit {
    State parent;
    Direction move;
};

} // namespace

std::optional<std::vector<Direction>> SolveSwipes(const Board& board, Cell ball,
                                                  const std::vector<bool>& painted) {
    if (board.IsWall(ball)) return std::nullopt;
    // Floor cells get one bit each.
    std::vector<int> bit(board.walls.size(), -1);
    int bits = 0;
    for (size_t i = 0; i < board.walls.size(); ++i)
        if (!board.walls[i]) bit[i] = bits++;
    if (bits > 64) return std::nullopt;
    // Ten floor cells give 1023, ten set bits. Shifting a 64-bit value by 64 is undefined, hence
    // the separate case.
    const uint64_t full = bits == 64 ? ~0ull : (1ull << bits) - 1;

    uint64_t mask = 1ull << bit[board.Index(ball)];
    for (size_t i = 0; i < painted.size() && i < bit.size(); ++i)
        if (painted[i] && bit[i] >= 0) mask |= 1ull << bit[i];

    State start{board.Index(ball), mask};
    std::unordered_map<State, Visit, StateHash> seen;
    // The start is its own parent; the walk back at the end stops on reaching it.
    seen.emplace(start, Visit{start, Direction::Right});
    std::deque<State> queue{start};
    std::optional<State> goal;
    if (mask == full) goal = start;
    while (!goal && !queue.empty()) {
        State s = queue.front();
        queue.pop_front();
        // Undoes Board::Index: with 6 rows, index 7 is column 1, row 1.
        Cell at{s.cell / board.rows, s.cell % board.rows};
        for (Direction d : kDirections) {
            auto path = RollPath(board, at, d);
            if (path.empty()) continue;
            uint64_t m = s.mask;
            for (Cell c : path)
                m |= 1ull << bit[board.Index(c)];
            State next{board.Index(path.back()), m};
            // The same cell with a different painted set is a new state, so the ball may cross old
            // ground; only an exact repeat is dropped.
            if (!seen.emplace(next, Visit{s, d}).second) continue;
            // States are discovered in order of swipe count, so the first full mask is already a
            // shortest answer.
            if (m == full) {
                goal = next;
                break;
            }
            if (seen.size() > kMaxSearchStates) return std::nullopt;
            queue.push_back(next);
        }
    }
    if (!goal) return std::nullopt;
    std::vector<Direction> moves;
    for (State s = *goal; !(s == start);) {
        const Visit& v = seen.at(s);
        moves.push_back(v.move);
        s = v.parent;
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

} // namespace RollerPaint
