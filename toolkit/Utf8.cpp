/*
 * Walks UTF-8 text one code point at a time and writes code points back as bytes. Decoding moves
 * the caller's index forward on every call, even over bad bytes, so loops such as the two in
 * `Trim` end. Both directions put U+FFFD in place of surrogates and values above U+10FFFF.
 * Upper-casing past ASCII uses a locale made on first use and shared by later calls.
 */
#include "toolkit/Utf8.h"

#include <locale.h>
#include <wctype.h>

namespace toolkit {

// `i` must be below `s.size()`, since the first byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = b0 >= 0xF0 && b0 <= 0xF4 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    // A sequence cut off by the end of the text skips one byte, so E2 82 at the end reads as two
    // U+FFFD.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return kBad;
    }
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, so that byte is decoded next: E2 82 41
            // gives U+FFFD, then 'A'.
            i += k;
            return kBad;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += extra + 1;
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return kBad;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(char32_t c) {
    std::string s;
    AppendUtf8(s, c);
    return s;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view Trim(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        size_t next = begin;
        if (!IsWhiteSpace(DecodeUtf8(s, next))) break;
        begin = next;
    }
    // Text of spaces alone leaves `end` at `begin`, giving an empty view.
    size_t end = begin;
    // Scan forward so multi-byte characters are read whole; remember the last non-space.
    for (size_t i = begin; i < s.size();) {
        bool space = IsWhiteSpace(DecodeUtf8(s, i));
        if (!space) end = i;
    }
    return s.substr(begin, end - begin);
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // Without that locale, characters past ASCII come back unchanged.
    if (!utf8) return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
}

} // namespace toolkit
