#pragma once
// Number parsing and formatting with one fixed set of rules, the same on every device: '.' as
// the decimal point, ',' between digit groups, halves rounded away from zero ("F0" of 2.5 is
// "3"), and no "-0" (a negative value that rounds to zero prints as "0"). A float is rounded
// as it reads in its shortest form, not as its binary value: "F2" of 1.005 is "1.01".
//
// Format strings follow the usual numeric conventions:
//   standard  "D4" (integers, at least 4 digits), "F2" (fixed), "N0" (digit groups), "E3",
//             "G"/"G5" (general), "P1" (percent), "R" (shortest round trip), "X2" (hex)
//   custom    '0' digit or zero, '#' digit if significant, '.', ',' (groups, or divides by
//             1000 right before the point), '%', 'quoted' or \escaped literals, and up to
//             three sections "positive;negative;zero". Exponents in custom formats are not
//             supported (the letters are copied as text).
//   composite "{0}", "{1:0.0}", "{2,5:F1}", "{{" and "}}" for braces.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace toolkit {

// A decimal integer with optional sign and surrounding white space (tab, line breaks, space);
// nothing else, no overflow.
std::optional<int32_t> ParseInt(std::string_view s);
std::optional<int64_t> ParseInt64(std::string_view s);
// A decimal number: white space, sign, digits (with ',' digit groups when allowed), '.',
// exponent. Values too large for the type are rejected; values too small read as zero.
std::optional<double> ParseDouble(std::string_view s, bool allowGroups = true);
std::optional<float> ParseFloat(std::string_view s, bool allowGroups = true);

// One argument of a format: a number, a truth value or a text (held by view for the call).
class FormatArg {
  public:
    enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };

    template <class T>
    FormatArg(T v) requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
        : _bits(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _i = v;
        } else {
            _kind = Kind::Unsigned;
            _u = v;
        }
    }
    FormatArg(bool v) : _kind(Kind::Bool), _i(v) {}
    FormatArg(float v) : _kind(Kind::Single), _d(v) {}
    FormatArg(double v) : _kind(Kind::Double), _d(v) {}
    FormatArg(std::string_view v) : _kind(Kind::Text), _text(v) {}
    FormatArg(const char* v) : _kind(Kind::Text), _text(v) {}
    FormatArg(const std::string& v) : _kind(Kind::Text), _text(v) {}

    Kind GetKind() const { return _kind; }
    int Bits() const { return _bits; }
    int64_t Signed() const { return _i; }
    uint64_t Unsigned() const { return _u; }
    double Real() const { return _d; }
    std::string_view Text() const { return _text; }

  private:
    Kind _kind = Kind::Signed;
    int _bits = 64;
    int64_t _i = 0;
    uint64_t _u = 0;
    double _d = 0;
    std::string_view _text;
};

// The plain text of a value: integers in decimal, floats in their shortest round-trip form
// ("0.1", "1E+15"), "True"/"False", texts unchanged.
std::string InvariantText(const FormatArg& value);
// Formats one value; a malformed standard format throws std::invalid_argument.
std::string FormatNumber(const FormatArg& value, std::string_view format);
// Composite format; a bad placeholder or index throws std::invalid_argument.
std::string Composite(std::string_view format, std::initializer_list<FormatArg> args);

} // namespace toolkit
