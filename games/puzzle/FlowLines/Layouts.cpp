/*
 * Stores the grids as rows of text and turns one into a Puzzle on request. A letter marks a dot,
 * the same letter elsewhere in the grid marks its partner, and a full stop is an empty cell.
 */
#include "games/puzzle/FlowLines/Layouts.h"

namespace FlowLines {

// A grid's position in the list is its layout index, so the order must match kLevels: grid 0 holds
// the pairs B, R, O, Y and G, and kLevels[0] is 5. Adding or removing a grid means changing
// kLayoutCount and kLevels too. The list is built on the first call.
const std::vector<std::vector<std::string>>& LayoutGrids() {
    // Each has one way only to join every pair and fill the grid; no pair sits side by side.
    static const std::vector<std::vector<std::string>> grids = {
        {
            "BR...",
            ".O..R",
            "BYO.G",
            "..G..",
            "..Y..",
        },
        {
            "....B",
            ".Y...",
            "B.GYG",
            "R...R",
            ".....",
        },
        {
            "..OY.",
            ".RG..",
            "O..YG",
            "R....",
            "B...B",
        },
        {
            "......",
            ".GR.B.",
            "......",
            "...G..",
            "Y..Y.R",
            ".....B",
        },
        {
            ".YG...",
            "......",
            "Y..B..",
            "....RG",
            "BR....",
            "......",
        },
        {
            ".BRGY.",
            "......",
            "......",
            "......",
            ".B....",
            "..RG.Y",
        },
        {
            "..G...",
            "..Y...",
            "....B.",
            "..O.OB",
            "G...YR",
            "R.....",
        },
        {
            "..OY...",
            ".....O.",
            "RG.....",
            "...RB..",
            "..B....",
            "..G....",
            "..Y....",
        },
        {
            ".......",
            ".Y.....",
            "B..YG..",
            ".....RB",
            ".......",
            ".......",
            "GR.....",
        },
        {
            ".......",
            ".......",
            "R......",
            "G..O..R",
            "BOY.Y.B",
            "....G..",
            ".......",
        },
    };
    return grids;
}

std::optional<Puzzle> LayoutPuzzle(int32_t index) {
    // Tested before the cast to size_t, which would turn -1 into a huge index. With ten grids, 9
    // passes and 10 gives an empty result.
    if (index < 0 || index >= static_cast<int32_t>(LayoutGrids().size())) return std::nullopt;
    return ParseGrid(LayoutGrids()[static_cast<size_t>(index)]);
}

} // namespace FlowLines
