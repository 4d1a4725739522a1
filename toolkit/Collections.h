#pragma once
// List helpers. Random picks use the engine's generator, so a seeded run repeats them.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace ArrayExtentions {

template <class List> decltype(auto) GetLast(List& list) {
    if (std::size(list) == 0) throw std::out_of_range("GetLast: the list is empty");
    return list[std::size(list) - 1];
}

// The element at count - 1 - index (index 0 is the last).
template <class List> decltype(auto) GetReverse(List& list, size_t index) {
    if (index >= std::size(list)) throw std::out_of_range("GetReverse: index out of range");
    return list[std::size(list) - 1 - index];
}

// An element at a uniformly random index; an empty list is an error.
template <class List> decltype(auto) GetRandom(List& list) {
    if (std::size(list) == 0) throw std::out_of_range("GetRandom: the list is empty");
    int count = static_cast<int>(std::size(list));
    return list[static_cast<size_t>(engine::Random::Range(0, count))];
}

// A random element whose first index differs from the first index of `exclude` (equal
// elements share their first index). A list with no such element is an error rather than
// an endless loop.
template <class List, class T> decltype(auto) GetRandom(List& list, const T& exclude) {
    auto first = [&](const auto& v) {
        return std::find(std::begin(list), std::end(list), v) - std::begin(list);
    };
    auto excluded = first(exclude);
    bool other = std::any_of(std::begin(list), std::end(list),
                             [&](const auto& v) { return !(v == exclude); });
    if (!other)
        throw std::invalid_argument("GetRandom: the list holds no element other than the "
                                    "excluded one");
    while (true) {
        int count = static_cast<int>(std::size(list));
        size_t i = static_cast<size_t>(engine::Random::Range(0, count));
        if (first(list[i]) != excluded) return list[i];
    }
}

template <class T> void Fresh(std::vector<T>& list) {
    list.clear();
}

} // namespace ArrayExtentions

namespace Orra::Quickhand::ListExtensions {

// Removes the element at index and returns it.
template <class T> T Pop(std::vector<T>& list, size_t index) {
    if (index >= list.size()) throw std::out_of_range("Pop: index out of range");
    T value = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return value;
}

// Appends every element to targetList in order, then empties list.
template <class T> void MoveTo(std::vector<T>& list, std::vector<T>& targetList) {
    if (&list == &targetList) { // appending to itself and then emptying leaves it empty
        list.clear();
        return;
    }
    for (auto& v : list)
        targetList.push_back(std::move(v));
    list.clear();
}

} // namespace Orra::Quickhand::ListExtensions
