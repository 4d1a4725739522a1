#pragma once
// The ten built-in layouts, as two fixed strings, and their decoding into plain values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RollerPaint {

// A grid cell: column along world x, row along world z, (0, 0) at the lower-left corner.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

class Level {
  public:
    // Per layout "columns:rows:viewSize", separated by "|" (the trailing "|" leaves an empty
    // eleventh entry that is never played).
    const std::string platforms =
        "5:6:8|7:7:9|7:7:9|7:7:9|9:10:12|9:10:12|9:10:12|7:7:9|10:10:12|9:9:11|";
    // Per layout the ball's cell then the inner walls, "column;row" separated by ":".
    const std::string parts =
        "1;1:2;2:2;3|"
        "1;1:1;2:2;2:3;2:4;2:2;4:3;4:4;4:5;4|"
        "1;1:2;1:2;2:2;3:2;4:3;4:4;4:4;3:4;2|"
        "1;1:2;1:2;2:4;2:4;4:5;4:1;4:2;4:2;5:1;5|"
        "1;1:2;1:2;2:2;3:2;4:2;5:2;6:2;7:3;7:4;7:5;7:6;7:6;6:6;5:6;4:6;3:5;3:4;3:4;4:4;5:3;1:"
        "4;1:5;1:6;1:7;1|"
        "1;1:2;1:1;3:2;3:3;3:4;3:4;2:7;3:4;5:3;5:2;5:4;6:3;6:2;6:1;8:2;8:3;8:4;8:5;8|"
        "1;1:2;1:2;2:4;2:6;2:6;4:7;4:7;5:6;5:4;5:4;4:2;4:1;4:1;5:2;5:2;7:4;7:4;8:6;7|"
        "1;1:5;1:1;5:3;3|"
        "2;1:1;1:1;2:3;2:3;1:5;2:6;2:7;2:7;3:7;4:7;5:6;5:5;5:4;5:3;5:3;4:3;7:2;7:4;7:5;7:6;7:"
        "7;7:8;7:6;8:7;8:8;8|"
        "1;1:1;7:2;7:3;7:1;6:2;6:3;6:1;5:2;5:3;5:1;2:2;2:3;2:4;2:5;2:7;4:5;7:5;6:6;7:7;7";

    // The layout's entry of each string; empty when the index is out of range.
    std::string GetPlatforms(int index) const;
    std::string GetParts(int index) const;
};

// Number of layouts that are played in turn.
constexpr int kLayoutCount = 10;

// One decoded layout.
struct Layout {
    float column = 0;   // column count
    float row = 0;      // row count
    float viewSize = 0; // camera half-height, world units
    Cell start;
    std::vector<Cell> walls; // inner walls only; the outer ring is always wall
};

// "5:6:8" -> column, row, view size. Nothing when an entry is missing or not a number.
std::optional<Layout> ParsePlatform(std::string_view entry);
// "c;r" -> cell. Nothing when malformed.
std::optional<Cell> ParseCell(std::string_view text);
// Both entries of a layout; nothing when either is malformed or the cells lie off the grid.
std::optional<Layout> DecodeLayout(const Level& level, int index);

// "a:b:c" -> {"a", "b", "c"}; keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);

} // namespace RollerPaint
