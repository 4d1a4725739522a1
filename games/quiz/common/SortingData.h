#pragma once
// The sorting quizzes' data file and the draws made from it, as plain functions. The file holds one
// "name;number" entry per line, in the order the slots rank them; the slots take three entries
// in file order and the cards get the three names in a random order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

struct SortingEntry {
    std::string name;
    int32_t number = 0;
};

struct SortingData {
    std::vector<SortingEntry> entries; // file order; empty when the file is refused
    std::string error;                 // "<source>: line N: why", empty when the file is sound
    bool Ok() const { return error.empty(); }
};

// The entries of a data text. A line without ";", with an empty name, a number that is not a
// decimal integer, an empty line, a repeated name, or fewer than three entries refuse the whole
// file: the error names `source` and the line, and no entry is kept.
SortingData ParseSortingData(std::string_view text, std::string_view source);

// Three entry indices in increasing order out of `count` (at least three), every entry
// reachable: slot i draws from just after the previous pick up to i + count - 2.
std::array<int, 3> ChooseSlots(int count);

// The slot whose name each card shows: a random order of 0, 1 and 2.
std::array<int, 3> DealOrder();

} // namespace quiz
