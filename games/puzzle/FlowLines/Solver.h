#pragma once
// The flow puzzle's rules without frames: a grid of cells with pairs of dots, and a search for
// sets of lines that join every pair through neighbouring cells, never share a cell and
// together cover the whole grid. The layouts are proven with it and the bot plays its answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace FlowLines {

struct GridCell {
    int32_t row = 0;    // from the top
    int32_t column = 0; // from the left
    bool operator==(const GridCell&) const = default;
};

// |row difference| + |column difference|: 1 for grid neighbours.
int32_t Distance(GridCell a, GridCell b);

struct DotPair {
    int32_t color = 0; // a NodeColor value
    GridCell first, second;
};

struct Puzzle {
    int32_t rows = 0, columns = 0;
    std::vector<DotPair> pairs;
};

// One line per pair, in the pairs' order, from its first dot to its second, dots included.
using Solution = std::vector<std::vector<GridCell>>;

struct SolveResult {
    int32_t count = 0;             // covering solutions found, at most the limit asked
    std::optional<Solution> first; // the first one found
};

// Counts covering solutions in which every line holds at least three cells, stopping at
// `limit`. A puzzle with cells off the grid, a shared cell or no pairs has none.
SolveResult Solve(const Puzzle& puzzle, int32_t limit = 2);

// A grid drawn as text, one string per row: '.' for a plain cell, a colour letter for a dot
// (B blue, R red, G green, Y yellow, O orange), each letter exactly twice. Empty when the
// text is not such a grid.
std::optional<Puzzle> ParseGrid(const std::vector<std::string>& rows);

} // namespace FlowLines
