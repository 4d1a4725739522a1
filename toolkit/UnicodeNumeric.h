#pragma once
// Numeric value of a character from the Unicode database (digits of every script, letter
// numbers such as roman numerals, superscripts, fractions), truncated toward zero.
#include <cstdint>
#include <optional>

namespace toolkit {

// None for a character that has no numeric value.
std::optional<int64_t> UnicodeNumericValue(char32_t c);

} // namespace toolkit
