#pragma once
// Names of enums numbered 0, 1, 2, ...: one table per enum instead of a switch.
#include <cstddef>
#include <type_traits>

namespace engine {

// `names[value]`, or `unknown` for a value outside the table.
template <class E, std::size_t N>
constexpr const char* EnumName(E value, const char* const (&names)[N],
                               const char* unknown = "Unknown") {
    const auto i = static_cast<std::underlying_type_t<E>>(value);
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[i] : unknown;
}

} // namespace engine
