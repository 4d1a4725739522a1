/*
 * Picks the deck kind by splitting the order string at its bars and reading one entry as a number.
 */
#include "games/puzzle/MatchMemory/LevelGenerator.h"

#include "games/common/LevelIndex.h"
#include "shell/PrefsManager.h"
#include "toolkit/ExtensionMethods.h"

namespace MatchMemory {

int32_t LevelGenerator::GetLevel() const {
    return LevelFor(PrefsManager::GetLevel());
}

// With the order above, pass count 2 reads entry 2, a 0 for animals, and 7 reads entry 7, a 1 for
// fruits.
int32_t LevelGenerator::LevelFor(int32_t passCount) const {
    std::vector<std::string> entries = ExtensionMethods::TrimSplit(_levelOrder, U'|');
    const auto count = static_cast<int32_t>(entries.size());
    const int32_t index = games::LevelIndex(passCount, count);
    return ExtensionMethods::ToInt(entries[static_cast<size_t>(index)], "memory level order");
}

} // namespace MatchMemory
