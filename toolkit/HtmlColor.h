#pragma once
// HTML colour strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (either letter case) and the
// CSS colour names ("red", "cornflowerblue", ...; names ignore letter case).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace toolkit {

std::optional<engine::Color> ParseHtmlColor(std::string_view text);

} // namespace toolkit
