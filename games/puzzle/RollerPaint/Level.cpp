/*
 * Decodes the layout strings in stages: "|" separates layouts, ":" the fields or cells of one
 * layout, and ";" a column from its row. Entry picks one layout's text, ParsePlatform and
 * ParseCell convert the pieces, and DecodeLayout combines them into a checked Layout. Bad input
 * comes back as an empty string or nullopt, so callers must test the result.
 */
#include "games/puzzle/RollerPaint/Level.h"

#include "toolkit/TextFormat.h"

namespace RollerPaint {

namespace {
std::string Entry(const std::string& text, int index) {
    if (index < 0) return {};
    auto pieces = Split(text, '|');
    if (index >= static_cast<int>(pieces.size())) return {};
    return pieces[index];
}
} // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t begin = 0;
    while (true) {
        size_t end = text.find(separator, begin);
        // The rest after the last separator is always added, so n separators give n + 1 pieces and
        // an empty text gives one empty piece.
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(begin));
            return out;
        }
        out.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::string Level::GetPlatforms(int index) const {
    return Entry(platforms, index);
}

std::string Level::GetParts(int index) const {
    return Entry(parts, index);
}

std::optional<Layout> ParsePlatform(std::string_view entry) {
    auto numbers = Split(entry, ':');
    // Pieces after the third are ignored, while ParseCell insists on exactly two.
    if (numbers.size() < 3) return std::nullopt;
    auto column = toolkit::ParseFloat(numbers[0], false);
    auto row = toolkit::ParseFloat(numbers[1], false);
    auto view = toolkit::ParseFloat(numbers[2], false);
    if (!column || !row || !view) return std::nullopt;
    Layout layout;
    layout.column = *column;
    layout.row = *row;
    layout.viewSize = *view;
    return layout;
}

std::optional<Cell> ParseCell(std::string_view text) {
    auto pair = Split(text, ';');
    if (pair.size() != 2) return std::nullopt;
    auto column = toolkit::ParseInt(pair[0]);
    auto row = toolkit::ParseInt(pair[1]);
    if (!column || !row) return std::nullopt;
    return Cell{*column, *row};
}

std::optional<Layout> DecodeLayout(const Level& level, int index) {
    auto layout = ParsePlatform(level.GetPlatforms(index));
    if (!layout) return std::nullopt;
    // A grid needs an inner cell for the ball; anything smaller cannot be played.
    if (layout->column < 3 || layout->row < 3 || layout->column > 64 || layout->row > 64)
        return std::nullopt;
    const int columns = static_cast<int>(layout->column);
    const int rows = static_cast<int>(layout->row);
    // "1;1:2;2:2;3" gives the start (1, 1) and the walls (2, 2) and (2, 3). An empty entry still
    // yields one piece, which fails in ParseCell and rejects the layout.
    auto cells = Split(level.GetParts(index), ':');
    for (size_t i = 0; i < cells.size(); ++i) {
        auto cell = ParseCell(cells[i]);
        // One bad cell rejects the whole layout here, whereas PlatformController::GenerateParts
        // skips it and carries on.
        if (!cell || cell->column < 0 || cell->row < 0 || cell->column >= columns ||
            cell->row >= rows)
            return std::nullopt;
        if (i == 0)
            layout->start = *cell;
        else
            layout->walls.push_back(*cell);
    }
    return layout;
}

} // namespace RollerPaint
