#pragma once
// Deck building as plain functions over any list, with the draw passed in, so the rules can be
// checked without frames. `draw(min, max)` returns an integer in [min, max).
#include <utility>
#include <vector>

namespace MatchMemory {

// Pictures on the table: six distinct ones, each twice.
constexpr int kPairCount = 6;

// Draws `pairs` entries from `source` without repeats, appending each to `deck` twice. Stops
// early (returns false) when the source runs out.
template <class T, class Draw>
bool DrawPairs(std::vector<T> source, int pairs, std::vector<T>& deck, Draw&& draw) {
    for (int i = 0; i < pairs; ++i) {
        if (source.empty()) return false;
        int index = draw(0, static_cast<int>(source.size()));
        deck.push_back(source[static_cast<size_t>(index)]);
        deck.push_back(source[static_cast<size_t>(index)]);
        source.erase(source.begin() + index);
    }
    return true;
}

// Forward Fisher-Yates: position i swaps with a uniformly drawn j in [i, count).
template <class T, class Draw> void ShuffleForward(std::vector<T>& list, Draw&& draw) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int j = draw(i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

} // namespace MatchMemory
