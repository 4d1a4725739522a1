#include "games/puzzle/MatchMemory/Solver.h"

namespace MatchMemory {

int NextCard(const std::vector<CardState>& cards, std::optional<int32_t> turnedId) {
    int firstClosed = -1;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].isOpen) continue;
        if (!turnedId || cards[i].id == *turnedId) return static_cast<int>(i);
        if (firstClosed < 0) firstClosed = static_cast<int>(i);
    }
    // The turned card's partner is gone: any closed card keeps the game going.
    return firstClosed;
}

} // namespace MatchMemory
