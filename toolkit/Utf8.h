#pragma once
// UTF-8 text helpers: strings are UTF-8 everywhere; characters are code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace toolkit {

// Decodes the code point at `i` and moves `i` past it; malformed bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t c);
std::string ToUtf8(char32_t c);

// White space as the platform's string trimming sees it (spaces, tabs, line breaks and the
// Unicode space separators).
bool IsWhiteSpace(char32_t c);
std::string_view Trim(std::string_view s);

// Upper-cases one character (full Unicode case mapping where the C library has it).
char32_t ToUpper(char32_t c);

} // namespace toolkit
