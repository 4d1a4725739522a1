#include "games/puzzle/MatchMemory/LevelGenerator.h"

#include "shell/PrefsManager.h"
#include "toolkit/ExtensionMethods.h"

namespace MatchMemory {

int32_t LevelGenerator::GetLevel() const {
    return LevelFor(PrefsManager::GetLevel());
}

int32_t LevelGenerator::LevelFor(int32_t passCount) const {
    std::vector<std::string> entries = ExtensionMethods::TrimSplit(_levelOrder, U'|');
    const auto count = static_cast<int32_t>(entries.size());
    // The stored counter is used as read; a negative one must still land inside the order.
    int32_t index = passCount % count;
    if (index < 0) index += count;
    return ExtensionMethods::ToInt(entries[static_cast<size_t>(index)], "memory level order");
}

} // namespace MatchMemory
