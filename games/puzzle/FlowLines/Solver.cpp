/*
 * Counts the ways to fill a grid with lines by backtracking. Solve sets the dots on a board, then
 * StartPair and Extend call each other: Extend grows one pair's line cell by cell, and when it
 * reaches the second dot StartPair opens the next pair or, after the last, records a solution.
 * Feasible cuts off boards that cannot be finished. They all work on one shared board, so a step
 * is undone before the next is tried. ParseGrid builds the input from text.
 */
#include "games/puzzle/FlowLines/Solver.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace FlowLines {
namespace {

constexpr const char* kColorLetters = "BRGYO";
constexpr int kEmpty = -1;

// Depth-first search that draws the lines one pair after another, each from its first dot,
// with two prunings that keep a 7 x 7 grid quick: every empty cell must still be able to lie
// inside a line, and every empty region must be reachable by a pair whose both ends touch it.
class Search {
  public:
    Search(const Puzzle& puzzle, int32_t limit) : _p(puzzle), _limit(limit) {
        _cells.assign(static_cast<size_t>(_p.rows * _p.columns), kEmpty);
        _region.assign(_cells.size(), -1);
    }

    bool Place() {
        for (size_t k = 0; k < _p.pairs.size(); ++k) {
            for (GridCell c : {_p.pairs[k].first, _p.pairs[k].second}) {
                // Both dots carry the pair's index from the start, so no other line can enter
                // them, and a second dot on the same cell is refused.
                if (!OnGrid(c) || _cells[Index(c)] != kEmpty) return false;
                _cells[Index(c)] = static_cast<int>(k);
            }
            if (_p.pairs[k].first == _p.pairs[k].second) return false;
        }
        return !_p.pairs.empty();
    }

    SolveResult Run() {
        _paths.assign(_p.pairs.size(), {});
        StartPair(0);
        return std::move(_result);
    }

  private:
    int Index(GridCell c) const { return c.row * _p.columns + c.column; }
    bool OnGrid(GridCell c) const {
        return c.row >= 0 && c.row < _p.rows && c.column >= 0 && c.column < _p.columns;
    }
    std::array<GridCell, 4> Around(GridCell c) const {
        return {GridCell{c.row - 1, c.column}, GridCell{c.row + 1, c.column},
                GridCell{c.row, c.column - 1}, GridCell{c.row, c.column + 1}};
    }
    bool Done() const { return _result.count >= _limit; }

    void StartPair(size_t k) {
        if (k == _p.pairs.size()) {
            // Joining all pairs is not enough: one empty cell left over rejects the board.
            for (int v : _cells)
                if (v == kEmpty) return;
            if (++_result.count == 1) _result.first = _paths;
            return;
        }
        _paths[k] = {_p.pairs[k].first};
        Extend(k, _p.pairs[k].first);
        _paths[k].clear();
    }

    void Extend(size_t k, GridCell head) {
        const GridCell target = _p.pairs[k].second;
        for (GridCell next : Around(head)) {
            if (Done()) return;
            if (!OnGrid(next)) continue;
            // Tested before the occupied check, since the target already holds k from Place and
            // would be skipped as taken.
            if (next == target) {
                if (_paths[k].size() < 2) continue; // a two-cell line is no line
                _paths[k].push_back(next);
                // k + 1 without a head asks whether the later pairs alone can fill what is left;
                // after the last pair, any empty cell fails the check.
                if (Feasible(k + 1, std::nullopt)) StartPair(k + 1);
                _paths[k].pop_back();
                continue;
            }
            if (_cells[Index(next)] != kEmpty) continue;
            _cells[Index(next)] = static_cast<int>(k);
            _paths[k].push_back(next);
            if (Feasible(k, next)) Extend(k, next);
            _paths[k].pop_back();
            // Freed again so that the next neighbour is tried on the board as it was.
            _cells[Index(next)] = kEmpty;
        }
    }

    // The ends still to be joined: the head of pair `k` (when drawing) and its target, and
    // both dots of every later pair.
    bool OpenEnd(GridCell c, size_t k, const std::optional<GridCell>& head) const {
        const int v = _cells[Index(c)];
        if (v == kEmpty || static_cast<size_t>(v) < k) return false;
        if (static_cast<size_t>(v) > k) return c == _p.pairs[v].first || c == _p.pairs[v].second;
        // The body cells of line k hold k as well, so while it is drawn only its head and its
        // target count as open.
        return head ? (c == *head || c == _p.pairs[k].second) : true;
    }

    bool Feasible(size_t k, const std::optional<GridCell>& head) {
        // Regions of empty cells, and for each the open ends that touch it.
        std::fill(_region.begin(), _region.end(), -1);
        int regions = 0;
        std::vector<GridCell> stack;
        for (int r = 0; r < _p.rows; ++r)
            for (int c = 0; c < _p.columns; ++c) {
                GridCell start{r, c};
                if (_cells[Index(start)] != kEmpty) continue;
                int open = 0;
                for (GridCell n : Around(start))
                    if (OnGrid(n) && (_cells[Index(n)] == kEmpty || OpenEnd(n, k, head))) ++open;
                // A line enters a cell and leaves it again, which takes two usable neighbours: a
                // corner cell beside one finished line has only one.
                if (open < 2) return false; // a dead end no line can pass through
                // The neighbour test above runs for every empty cell; only the flood fill is
                // skipped for cells already in a region.
                if (_region[Index(start)] >= 0) continue;
                stack = {start};
                _region[Index(start)] = regions;
                while (!stack.empty()) {
                    GridCell at = stack.back();
                    stack.pop_back();
                    for (GridCell n : Around(at))
                        if (OnGrid(n) && _cells[Index(n)] == kEmpty && _region[Index(n)] < 0) {
                            _region[Index(n)] = regions;
                            stack.push_back(n);
                        }
                }
                ++regions;
            }
        std::vector<char> served(static_cast<size_t>(regions), 0);
        auto touches = [&](GridCell end, std::vector<char>& out) {
            std::fill(out.begin(), out.end(), 0);
            for (GridCell n : Around(end))
                if (OnGrid(n) && _region[Index(n)] >= 0) out[_region[Index(n)]] = 1;
        };
        std::vector<char> a(static_cast<size_t>(regions)), b(static_cast<size_t>(regions));
        for (size_t q = k; q < _p.pairs.size(); ++q) {
            const GridCell from = (q == k && head) ? *head : _p.pairs[q].first;
            const GridCell to = _p.pairs[q].second;
            touches(from, a);
            touches(to, b);
            // A head beside its target can close without any empty cell. The regions must still be
            // served, by this pair or a later one.
            bool joined = q == k && head && Distance(from, to) == 1;
            for (int i = 0; i < regions; ++i)
                if (a[i] && b[i]) {
                    joined = true;
                    served[i] = 1;
                }
            if (!joined) return false;
        }
        // A region that no remaining pair touches with both its ends can never be covered.
        for (char s : served)
            if (!s) return false;
        return true;
    }

    const Puzzle& _p;
    int32_t _limit;
    std::vector<int> _cells;  // pair index per cell, kEmpty when free
    std::vector<int> _region; // empty region per cell during a check
    Solution _paths;
    SolveResult _result;
};

} // namespace

int32_t Distance(GridCell a, GridCell b) {
    return std::abs(a.row - b.row) + std::abs(a.column - b.column);
}

SolveResult Solve(const Puzzle& puzzle, int32_t limit) {
    // Checked before the constructor, which sizes the board by rows * columns. With the default
    // limit of 2, a count of 1 means exactly one solution.
    if (puzzle.rows <= 0 || puzzle.columns <= 0 || limit <= 0) return {};
    Search search(puzzle, limit);
    if (!search.Place()) return {};
    return search.Run();
}

std::optional<Puzzle> ParseGrid(const std::vector<std::string>& rows) {
    Puzzle p;
    p.rows = static_cast<int32_t>(rows.size());
    p.columns = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    if (p.columns == 0) return std::nullopt;
    std::array<std::vector<GridCell>, 5> dots;
    for (int32_t r = 0; r < p.rows; ++r) {
        if (static_cast<int32_t>(rows[r].size()) != p.columns) return std::nullopt;
        for (int32_t c = 0; c < p.columns; ++c) {
            const char ch = rows[r][c];
            if (ch == '.') continue;
            const char* at = std::strchr(kColorLetters, ch);
            // strchr also finds the terminator of the letters, at index 5, one past the last entry
            // of dots, so a null character is refused separately.
            if (!at || ch == '\0') return std::nullopt;
            // The letter's position is the NodeColor value: Y is at 3, YELLOW. Rows are read from
            // the top left, so a pair's first dot is the upper one, or the left one within a row.
            dots[static_cast<size_t>(at - kColorLetters)].push_back({r, c});
        }
    }
    for (size_t color = 0; color < dots.size(); ++color) {
        if (dots[color].empty()) continue;
        if (dots[color].size() != 2) return std::nullopt;
        p.pairs.push_back({static_cast<int32_t>(color), dots[color][0], dots[color][1]});
    }
    return p;
}

} // namespace FlowLines
