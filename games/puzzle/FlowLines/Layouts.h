#pragma once
// The ten shipped grids, from 5 x 5 to 7 x 7, and the complete lines each needs to pass.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/puzzle/FlowLines/Solver.h"

namespace FlowLines {

inline constexpr int32_t kLayoutCount = 10;

// The grids as text (see ParseGrid), in play order.
const std::vector<std::vector<std::string>>& LayoutGrids();
// The layout's puzzle; empty for an index out of range.
std::optional<Puzzle> LayoutPuzzle(int32_t index);
// Complete lines needed per layout (the tracer's `levels`): every pair of the grid.
inline constexpr int32_t kLevels[kLayoutCount] = {5, 4, 5, 4, 4, 4, 5, 5, 4, 5};

} // namespace FlowLines
