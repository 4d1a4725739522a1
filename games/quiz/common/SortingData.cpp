/*
 * Turns the sorting quiz's text into checked entries, then draws which three to use and how to
 * deal them. Parsing stops at the first bad line, and its result must be Ok before the entry count
 * goes to ChooseSlots, which relies on having at least three.
 */
#include "games/quiz/common/SortingData.h"

#include <optional>
#include <set>

#include "toolkit/ExtensionMethods.h"
#include "toolkit/Roll.h"
#include "toolkit/TextFormat.h"

namespace quiz {
namespace {

SortingData Refuse(std::string_view source, size_t line, const std::string& why) {
    SortingData out;
    out.error = std::string(source) + (line ? ": line " + std::to_string(line) : "") + ": " + why;
    return out;
}

} // namespace

SortingData ParseSortingData(std::string_view text, std::string_view source) {
    SortingData out;
    std::set<std::string> seen;
    const std::vector<std::string> lines = ExtensionMethods::TrimSplit(text, U'\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t lineNo = i + 1;
        if (line.empty()) return Refuse(source, lineNo, "empty line");
        // Only the first ";" splits the line: "a;b;3" gives the name "a" and the number text
        // "b;3".
        const size_t cut = line.find(';');
        if (cut == std::string::npos) return Refuse(source, lineNo, "no \";\" in \"" + line + "\"");
        SortingEntry entry;
        entry.name = ExtensionMethods::TrimSplit(line.substr(0, cut), U';').front();
        if (entry.name.empty()) return Refuse(source, lineNo, "no name before \";\"");
        const std::string text = line.substr(cut + 1);
        const std::optional<int32_t> number = toolkit::ParseInt(text);
        if (!number) return Refuse(source, lineNo, "\"" + text + "\" is not a whole number");
        entry.number = *number;
        if (!seen.insert(entry.name).second)
            return Refuse(source, lineNo, "the name \"" + entry.name + "\" is repeated");
        out.entries.push_back(std::move(entry));
    }
    if (out.entries.size() < 3)
        return Refuse(source, 0,
                      "three entries are needed, the file has " +
                          std::to_string(out.entries.size()));
    return out;
}

std::array<int, 3> ChooseSlots(int count) {
    std::array<int, 3> picks{};
    int a = -1;
    for (int i = 0; i < 3; ++i) {
        // The upper bound is exclusive and leaves room for the later picks. With count 5 the first
        // pick is 0 to 2, the second ends at 3 and the third at 4.
        a = Orra::Quickhand::Roll::Integer(a + 1, i + count - 2);
        picks[static_cast<size_t>(i)] = a;
    }
    return picks;
}

std::array<int, 3> DealOrder() {
    const int e = Orra::Quickhand::Roll::Integer(0, 3);
    const int b = Orra::Quickhand::Roll::Integer(0, 3, e);
    int c = Orra::Quickhand::Roll::Integer(0, 3);
    // Rerolls until c differs from both earlier draws.
    while (c == e || c == b)
        c = Orra::Quickhand::Roll::Integer(0, 3);
    return {e, b, c};
}

} // namespace quiz
