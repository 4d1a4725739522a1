/*
 * Turns text into numbers and numbers into text without going through binary rounding. Parsing
 * first checks the syntax, then leaves the conversion to from_chars, and gives nullopt unless the
 * whole text is a number. Formatting turns the value into a Decimal, a digit string with a point
 * position, and rounds, scales and lays it out there. FormatNumber chooses between the one-letter
 * formats in Standard and the placeholder patterns in Custom, and Composite calls it for each
 * numbered field. Malformed formats throw std::invalid_argument.
 */
#include "toolkit/TextFormat.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace toolkit {
namespace {

bool IsNumberSpace(char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns a view into the caller's text; text of spaces alone comes back empty.
std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Validates the decimal syntax and copies it without digit groups (from_chars reads it then).
std::optional<std::string> CleanDecimal(std::string_view s, bool allowGroups) {
    s = TrimNumberSpace(s);
    std::string out;
    size_t i = 0;
    // A leading plus is dropped because from_chars does not accept one.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out += '-';
        ++i;
    }
    int intDigits = 0, fracDigits = 0;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            out += s[i];
            ++intDigits;
        } else if (s[i] == ',' && allowGroups && intDigits > 0) {
            // Commas are skipped anywhere after the first digit and group sizes are not checked,
            // so 1,23,4 reads as 1234.
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        out += '.';
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            out += s[i];
            ++fracDigits;
        }
    }
    // One digit on either side of the point is enough: .5 and 5. pass, while a lone sign or point
    // does not.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
        int expDigits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++expDigits)
            out += s[i];
        // An exponent mark without digits makes the whole text invalid, where from_chars would
        // read the part before it and stop.
        if (expDigits == 0) return std::nullopt;
    }
    // Anything left over, such as a unit or a second point, rejects the text.
    if (i != s.size()) return std::nullopt;
    return out;
}

template <class T> std::optional<T> ParseReal(std::string_view s, bool allowGroups) {
    auto clean = CleanDecimal(s, allowGroups);
    if (!clean) return std::nullopt;
    T value{};
    const char* first = clean->data();
    const char* last = first + clean->size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars reports overflow and underflow with the same code and leaves the value alone, so
    // a wider parse tells them apart.
    if (ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is not a number of this type.
        long double wide = std::strtold(clean->c_str(), nullptr);
        // The sign survives underflow: -1e-400 gives negative zero.
        if (std::fabs(wide) < 1) return clean->front() == '-' ? -T(0) : T(0);
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

// A value as decimal digits: value = 0.d1 d2 d3 ... x 10^scale. No leading or trailing zeros;
// empty digits is zero.
struct Decimal {
    // May stay set when the value is or rounds to zero; Sign then leaves the minus out.
    bool negative = false;
    std::string digits;
    // Where the point stands, counted from the first digit: 12.5 is 125 with scale 2, and 0.05 is
    // 5 with scale -1.
    int scale = 0;
    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers expect after digits were added or cut. Leading zeros lower
// the scale and trailing ones do not: 00120 with scale 5 becomes 12 with scale 3, still 120.
void Normalize(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.scale -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// The shortest digits that read back as the same float or double.
template <class T> Decimal ShortestDecimal(T v) {
    // Needs a finite value, since the text is searched for its exponent; FormatNumber handles NaN
    // and the infinities before this is reached.
    Decimal d;
    d.negative = std::signbit(v);
    std::array<char, 64> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                             std::chars_format::scientific);
    std::string_view text(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exp = 0;
    // from_chars rejects a plus sign, so it is stepped over; a minus is left for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp);
    // Scientific text has one digit before the point and a Decimal has none, hence the extra one:
    // 12.5 is written 1.25e+01 and gets scale 2.
    d.scale = exp + 1;
    Normalize(d);
    return d;
}

Decimal IntegerDecimal(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    // Set before trailing zeros are removed, so 1200 becomes 12 with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero (the next digit alone decides:
// the digits end where the value does).
void RoundDigits(Decimal& d, int keep) {
    if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
    // The cut lies at least one place above the first digit, so the value is under half a unit:
    // 0.004 to one decimal is 0.
    if (keep < 0) {
        d.digits.clear();
        Normalize(d);
        return;
    }
    // With keep at 0 the first digit decides alone: 0.05 to one decimal has nothing left to keep,
    // and the carry below makes it 0.1.
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran off the front and adds a digit: 9.96 to one decimal goes from 99 to 00,
        // then 100 with scale 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    Normalize(d);
}

void RoundFraction(Decimal& d, int decimals) {
    // The scale counts the digits before the point, so adding the decimals gives the digits to
    // keep: 2.675 to two decimals keeps 3 of them, giving 268.
    RoundDigits(d, d.scale + decimals);
}

// Positions outside the stored digits read as zero. This supplies both the zeros after a point, as
// in 0.05 where the index starts at -1, and those trimmed from the end of 1200.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<size_t>(index)]
               : '0';
}

std::string IntegerDigits(const Decimal& d) {
    std::string out;
    // Values below 1 have a scale of 0 or less and give an empty string, so callers add their own
    // zero.
    for (int i = 0; i < d.scale; ++i)
        out += DigitAt(d, i);
    return out;
}

std::string Group(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever a multiple of three digits remains: 1234567 gets one before the 2
        // and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Cuts without rounding and writes no sign, so callers round first and put Sign in front.
std::string Fixed(const Decimal& d, int decimals, bool groups) {
    std::string intPart = IntegerDigits(d);
    if (intPart.empty()) intPart.push_back('0');
    std::string out = groups ? Group(intPart) : intPart;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i)
            out += DigitAt(d, d.scale + i);
    }
    return out;
}

std::string Exponent(int exp, char letter, int minDigits, bool plusSign) {
    std::string out(1, letter);
    if (exp < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    std::string digits = std::to_string(exp < 0 ? -exp : exp);
    // Zeros go between the sign and the digits: exponent 5 with three digits is written E+005.
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

std::string Scientific(const Decimal& d, int decimals, char letter, int expDigits, bool trim) {
    std::string out(1, DigitAt(d, 0));
    std::string frac;
    for (int i = 1; i <= decimals; ++i)
        frac += DigitAt(d, i);
    // When the fraction is all zeros the search gives npos, and adding one wraps to 0, so the
    // whole fraction goes.
    if (trim) frac.erase(frac.find_last_not_of('0') + 1);
    if (!frac.empty()) out += '.' + frac;
    // The exponent is one less than the scale because one digit stands before the point: 123 with
    // scale 5 is 1.23E+004 with three exponent digits. Zero has no leading digit to count from and
    // gets exponent 0.
    return out + Exponent(d.IsZero() ? 0 : d.scale - 1, letter, expDigits, true);
}

// General form: plain digits unless the point lies beyond `precision` digits or the value
// is below 0.0001.
std::string General(const Decimal& d, int precision, char letter) {
    if (d.IsZero()) return "0";
    // The precision only decides the notation here; no digits are rounded away. 0.0001 has scale
    // -3 and stays plain, while 0.00001 has -4 and becomes 1E-05.
    if (d.scale > precision || d.scale < -3)
        return Scientific(d, static_cast<int>(d.digits.size()) - 1, letter, 2, true);
    std::string out = d.scale > 0 ? IntegerDigits(d) : "0";
    std::string frac;
    for (int i = std::max(d.scale, 0); i < static_cast<int>(d.digits.size()); ++i)
        frac += d.digits[static_cast<size_t>(i)];
    // A negative scale counts the zeros between the point and the first digit: 0.05 has scale -1
    // and gets one.
    for (int i = d.scale; i < 0; ++i)
        frac.insert(frac.begin(), '0');
    if (!frac.empty()) out += '.' + frac;
    return out;
}

bool IsInteger(const FormatArg& v) {
    return v.GetKind() == FormatArg::Kind::Signed || v.GetKind() == FormatArg::Kind::Unsigned;
}

bool IsReal(const FormatArg& v) {
    return v.GetKind() == FormatArg::Kind::Single || v.GetKind() == FormatArg::Kind::Double;
}

// The value's digits: integers exactly, floats in their shortest round-trip form.
Decimal DigitsOf(const FormatArg& v) {
    if (v.GetKind() == FormatArg::Kind::Signed) {
        int64_t i = v.Signed();
        // Negating in unsigned arithmetic also works for the lowest int64 value, whose magnitude
        // has no signed counterpart.
        uint64_t mag = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
        return IntegerDecimal(i < 0, mag);
    }
    if (v.GetKind() == FormatArg::Kind::Unsigned) return IntegerDecimal(false, v.Unsigned());
    // A float is rounded as it reads, not as its binary value: 2.675f gives "2.68" in "F2".
    if (v.GetKind() == FormatArg::Kind::Single)
        return ShortestDecimal(static_cast<float>(v.Real()));
    // Only doubles get here. A float formatted at this width would show its widening error: 0.1f
    // would read 0.10000000149011612.
    return ShortestDecimal(v.Real());
}

std::string Sign(const Decimal& d) {
    // Called after rounding, so -0.001 with two decimals prints as 0.00 without a minus.
    return d.negative && !d.IsZero() ? "-" : "";
}

std::string Hex(const FormatArg& v, int minDigits, bool upper) {
    uint64_t bits =
        v.GetKind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(v.Signed()) : v.Unsigned();
    // A negative value was extended to 64 bits and is cut back to its own width: -1 in 32 bits
    // gives eight f digits. The test is needed because a shift by 64 is undefined.
    if (v.Bits() < 64) bits &= (uint64_t{1} << v.Bits()) - 1;
    std::array<char, 24> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), bits, 16);
    std::string out(buf.data(), res.ptr);
    if (upper)
        for (char& c : out)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (static_cast<int>(out.size()) < minDigits)
        out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
    return out;
}

// Being noreturn lets Standard end in its default case without returning a value.
[[noreturn]] void BadFormat(std::string_view format) {
    throw std::invalid_argument("Format specifier was invalid: \"" + std::string(format) + "\"");
}

// Formats by one letter and an optional digit count; a precision of -1 means none was given, and
// each letter then uses its own default.
std::string Standard(const FormatArg& v, char letter, int precision, std::string_view format) {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    switch (up) {
    case 'D': {
        if (!IsInteger(v)) BadFormat(format);
        Decimal d = DigitsOf(v);
        std::string digits = d.IsZero() ? "0" : IntegerDigits(d);
        // The padding counts digits only, so -5 in D3 is -005.
        if (static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return Sign(d) + digits;
    }
    case 'X':
        if (!IsInteger(v)) BadFormat(format);
        // The case of the letter also sets the case of the hex digits.
        return Hex(v, precision < 0 ? 0 : precision, letter == 'X');
    case 'F':
    case 'N': {
        int decimals = precision < 0 ? 2 : precision;
        Decimal d = DigitsOf(v);
        RoundFraction(d, decimals);
        return Sign(d) + Fixed(d, decimals, up == 'N');
    }
    case 'P': {
        int decimals = precision < 0 ? 2 : precision;
        Decimal d = DigitsOf(v);
        // Moving the point multiplies by 100 exactly: 0.125 in P1 gives 12.5 %. Zero must keep
        // scale 0, or IntegerDigits would write it as two zeros.
        if (!d.IsZero()) d.scale += 2;
        RoundFraction(d, decimals);
        return Sign(d) + Fixed(d, decimals, true) + " %";
    }
    case 'E': {
        int decimals = precision < 0 ? 6 : precision;
        Decimal d = DigitsOf(v);
        // One more digit than the decimals, for the digit before the point.
        RoundDigits(d, decimals + 1);
        return Sign(d) + Scientific(d, decimals, letter, 3, false);
    }
    case 'G':
    case 'R': {
        char expLetter = letter == 'g' ? 'e' : 'E';
        // G0 counts as no precision given.
        if (up == 'R' || precision <= 0) {
            Decimal d = DigitsOf(v);
            // The limit sets where scientific notation starts and does not round: 12345678f has
            // scale 8, over 7, and prints as 1.2345678E+07. A 64-bit integer has at most 20
            // digits, so 1000 keeps integers plain.
            int limit = v.GetKind() == FormatArg::Kind::Single   ? 7
                        : v.GetKind() == FormatArg::Kind::Double ? 15
                                                                 : 1000;
            return Sign(d) + General(d, limit, expLetter);
        }
        Decimal d = DigitsOf(v);
        // Here the precision both rounds and limits: 1234.5 in G2 keeps 12 with scale 4, which
        // exceeds 2, and gives 1.2E+03.
        RoundDigits(d, precision);
        return Sign(d) + General(d, precision, expLetter);
    }
    default:
        BadFormat(format);
    }
}

// Splits a custom format into its sections, honouring quotes and escapes.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            // Skips the escaped character, so an escaped semicolon does not split.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when empty, so callers can count on at least one.
    out.push_back(format.substr(start));
    return out;
}

std::string CustomSection(Decimal d, std::string_view fmt, bool withSign) {
    // First pass: placeholders, grouping, scaling and percent.
    int intCount = 0, firstIntZero = -1, fracCount = 0, lastFracZero = -1, scaling = 0, percent = 0;
    bool point = false, groups = false, pendingComma = false;
    char quote = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (point) {
                if (c == '0') lastFracZero = fracCount;
                ++fracCount;
            } else {
                // A comma between digit placeholders asks for grouping, as in #,##0. One with no
                // digit placeholder after it before the point divides by 1000 instead, so a
                // further digit resets the count.
                if (pendingComma && intCount > 0) groups = true;
                pendingComma = false;
                scaling = 0;
                if (c == '0' && firstIntZero < 0) firstIntZero = intCount;
                ++intCount;
            }
        } else if (c == ',' && !point) {
            if (intCount > 0) {
                pendingComma = true;
                ++scaling;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == '%') {
            ++percent;
        }
    }
    if (!pendingComma) scaling = 0;
    // Scaling has to come before rounding, so that the digits shown are the ones rounded: 1234567
    // with two trailing commas becomes 1.234567 and prints as 1. Zero keeps scale 0.
    if (!d.IsZero()) d.scale += 2 * percent - 3 * scaling;
    RoundFraction(d, fracCount);

    std::string intDigits = IntegerDigits(d);
    // Padding gives every integer placeholder a digit to stand for; whether it is shown is decided
    // later.
    if (static_cast<int>(intDigits.size()) < intCount)
        intDigits.insert(0, static_cast<size_t>(intCount) - intDigits.size(), '0');
    // Digits beyond the placeholders: 12345 against three placeholders leaves 2.
    int extra = static_cast<int>(intDigits.size()) - intCount;
    // When all digits are zero the search result converts to -1, and the end is used instead, so
    // no digit counts as significant.
    int significant = static_cast<int>(intDigits.find_first_not_of('0'));
    if (significant < 0) significant = static_cast<int>(intDigits.size());
    int lastFrac = lastFracZero;
    // Fraction digits run to the last forced zero or the last nonzero digit, whichever is later:
    // 1.5 in 0.0# prints 1.5.
    for (int i = 0; i < fracCount; ++i)
        if (DigitAt(d, d.scale + i) != '0') lastFrac = std::max(lastFrac, i);

    // The sign goes ahead of all literals, so -5 in $0 gives -$5.
    std::string out = withSign ? Sign(d) : "";
    int intSeen = 0, fracSeen = 0;
    bool inFraction = false;
    auto emitDigit = [&](int q) {
        // Shows overflow digits, digits from the first nonzero on, and those from the first 0
        // placeholder on: 5 in #00 is padded to 005 and prints 05.
        bool show =
            q < extra || q >= significant || (firstIntZero >= 0 && q - extra >= firstIntZero);
        if (!show) return;
        out += intDigits[static_cast<size_t>(q)];
        int fromRight = static_cast<int>(intDigits.size()) - 1 - q;
        if (groups && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '\\') {
            // A backslash at the very end prints nothing.
            if (i + 1 < fmt.size()) out += fmt[++i];
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if ((c == '0' || c == '#') && !inFraction) {
            // Overflow digits all come out at the first placeholder, so later literals keep their
            // distance from the right: 12345 in 0-00 gives 123-45.
            if (intSeen == 0)
                for (int q = 0; q < extra; ++q)
                    emitDigit(q);
            emitDigit(extra + intSeen);
            ++intSeen;
        } else if ((c == '0' || c == '#') && inFraction) {
            if (fracSeen <= lastFrac) out += DigitAt(d, d.scale + fracSeen);
            ++fracSeen;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            // The point is written only when a fraction digit follows: 5 in 0.## gives 5.
            if (lastFrac >= 0) out += '.';
        } else if (c == ',' && !inFraction) {
            // Commas took effect in the first pass and are not printed themselves.
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Custom(const FormatArg& v, std::string_view format) {
    auto sections = Sections(format);
    Decimal d = DigitsOf(v);
    if (sections.size() == 1) return CustomSection(d, sections[0], true);
    bool negative = d.negative && !d.IsZero();
    bool zero = d.IsZero();
    // Zero is judged before rounding, so 0.001 uses the first section even if it prints as 0. An
    // empty third section also falls back to the first.
    if (zero && sections.size() >= 3 && !sections[2].empty())
        return CustomSection(d, sections[2], false);
    if (negative && !sections[1].empty()) {
        // The second section supplies its own marking for negatives: -5 in 0;(0) gives (5). If
        // that section is empty, the first is used with a minus.
        d.negative = false;
        return CustomSection(d, sections[1], false);
    }
    return CustomSection(d, sections[0], true);
}

} // namespace

std::optional<int64_t> ParseInt64(std::string_view s) {
    s = TrimNumberSpace(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars would accept the minus left after stripping, so +-5 has to be turned away
        // here.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A value beyond 64 bits fails through ec, and trailing characters such as the a in 12a
    // through ptr.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseInt(std::string_view s) {
    auto v = ParseInt64(s);
    // Parsing in 64 bits first lets values outside the 32-bit range be refused instead of wrapped.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<double> ParseDouble(std::string_view s, bool allowGroups) {
    return ParseReal<double>(s, allowGroups);
}

std::optional<float> ParseFloat(std::string_view s, bool allowGroups) {
    return ParseReal<float>(s, allowGroups);
}

std::string InvariantText(const FormatArg& value) {
    switch (value.GetKind()) {
    case FormatArg::Kind::Bool:
        return value.Signed() ? "True" : "False";
    case FormatArg::Kind::Text:
        return std::string(value.Text());
    default:
        // FormatNumber sends only booleans and text back here, so the two functions do not call
        // each other endlessly.
        return FormatNumber(value, "");
    }
}

std::string FormatNumber(const FormatArg& value, std::string_view format) {
    if (value.GetKind() == FormatArg::Kind::Bool || value.GetKind() == FormatArg::Kind::Text)
        return InvariantText(value);
    // These have no digits to lay out, so the format is ignored for them.
    if (IsReal(value) && !std::isfinite(value.Real()))
        return std::isnan(value.Real()) ? "NaN" : value.Real() < 0 ? "-Infinity" : "Infinity";
    if (format.empty()) return Standard(value, 'G', -1, format);
    // A letter with at most two digits is a standard format; anything else, D100 included, is read
    // as a custom pattern.
    bool standard = std::isalpha(static_cast<unsigned char>(format[0])) && format.size() <= 3;
    for (size_t i = 1; standard && i < format.size(); ++i)
        standard = format[i] >= '0' && format[i] <= '9';
    if (!standard) return Custom(value, format);
    int precision = -1;
    if (format.size() > 1)
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    return Standard(value, format[0], precision, format);
}

std::string Composite(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    auto bad = [&] {
        throw std::invalid_argument("Input string was not in a correct format: \"" +
                                    std::string(format) + "\"");
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace, and a single closing brace outside a
            // field is an error.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            bad();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the field, so a format inside it cannot contain one.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) bad();
        std::string_view field = format.substr(i + 1, close - i - 1);
        std::string_view fmt;
        // The colon is split off before the comma is looked for; otherwise the comma in {0:#,##0}
        // would be taken for a width.
        if (size_t colon = field.find(':'); colon != std::string_view::npos) {
            fmt = field.substr(colon + 1);
            field = field.substr(0, colon);
        }
        int width = 0;
        if (size_t comma = field.find(','); comma != std::string_view::npos) {
            auto w = ParseInt(field.substr(comma + 1));
            if (!w) bad();
            width = *w;
            field = field.substr(0, comma);
        }
        // ParseInt trims spaces, so { 0 } works too.
        auto index = ParseInt(field);
        if (!index || *index < 0 || static_cast<size_t>(*index) >= args.size()) bad();
        const FormatArg& arg = *(args.begin() + *index);
        std::string text = FormatNumber(arg, fmt);
        size_t pad = static_cast<size_t>(std::abs(width));
        if (text.size() < pad) {
            // A positive width aligns right and a negative one left; longer text is not cut. 42
            // gets three spaces in front with 5 and three behind with -5.
            if (width > 0)
                text.insert(0, pad - text.size(), ' ');
            else
                text.append(pad - text.size(), ' ');
        }
        out += text;
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace toolkit
