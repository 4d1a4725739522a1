#pragma once
// The colours of the dots and of the lines drawn between them.
#include <cstdint>

namespace FlowLines {

enum class NodeColor : int32_t { BLUE = 0, RED = 1, GREEN = 2, YELLOW = 3, ORANGE = 4 };

} // namespace FlowLines
