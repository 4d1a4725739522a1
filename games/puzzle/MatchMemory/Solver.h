#pragma once
// The bot's choice of the next card, as a plain function: it knows every card's picture.
#include <cstdint>
#include <optional>
#include <vector>

namespace MatchMemory {

struct CardState {
    int32_t id = 0;
    bool isOpen = false;
};

// Index of the card to tap next, or -1 when every card is open. With one card of a pair
// turned (`turnedId`), its closed partner; otherwise the first closed card.
int NextCard(const std::vector<CardState>& cards, std::optional<int32_t> turnedId);

} // namespace MatchMemory
