/*
 * Wraps a counter into a list's range: -1 with 5 gives 4.
 */
#include "games/common/LevelIndex.h"

namespace games {

int32_t LevelIndex(int32_t counter, int32_t count) {
    if (count <= 0) return 0;
    const int32_t index = counter % count;
    return index < 0 ? index + count : index;
}

} // namespace games
