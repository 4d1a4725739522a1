#pragma once
// JSON records: plain structures whose members are named like their fields.
//
//   struct Score { std::string name; int points = 0; };
//   MG_JSON_RECORD(Score, name, points)     // at namespace scope, in Score's namespace
//
//   std::string error;
//   std::optional<Score> s = FromJson<Score>(text, &error);   // never throws
//   std::string text = ToJson(Score{"ann", 3});               // {"name":"ann","points":3}
//
// Members are written in the order the fields are listed. On reading, a missing (or null)
// member leaves the field at its value in a value-initialised record, unknown members are
// ignored, and a member of the wrong type, or a number that does not fit its field, fails
// the whole read with an error naming the member.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// Keeps members in insertion order, so written records follow their field order.
using Json = nlohmann::ordered_json;

// Parses a document; nullopt (and the parser's message in `error`) when it is not JSON.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Bounds for documents from outside (a server, a file a player can edit).
struct JsonLimits {
    std::size_t maxBytes = 1u << 20;
    int maxDepth = 64;           // open objects and arrays; the outermost one is 1
    std::size_t maxKeys = 10000; // object members at any depth
};

// Checks a document against the limits in one pass without building it (a refused document
// costs no more than reading it once). Empty when within them (or not JSON at all: parsing
// then says why), else what was exceeded.
std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits = {});

namespace json_detail {

void RequireObject(const Json& j, const char* typeName);

template <class T> void ReadInteger(const Json& v, T& out) {
    constexpr int digits = std::numeric_limits<T>::digits;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (!std::in_range<T>(u)) throw std::out_of_range("number does not fit the field");
        out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (!std::in_range<T>(i)) throw std::out_of_range("number does not fit the field");
        out = static_cast<T>(i);
    } else if (v.is_number_float()) {
        // Whole numbers written as 3.0 are accepted; the bounds are exact powers of two.
        const double d = v.get<double>();
        const double low = std::is_signed_v<T> ? -std::ldexp(1.0, digits) : 0.0;
        if (!(d >= low && d < std::ldexp(1.0, digits)))
            throw std::out_of_range("number does not fit the field");
        if (d != std::trunc(d)) throw std::invalid_argument("expected a whole number");
        out = static_cast<T>(d);
    } else {
        throw std::invalid_argument(std::string("expected a number, got ") + v.type_name());
    }
}

template <class T> void ReadValue(const Json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean())
            throw std::invalid_argument(std::string("expected a boolean, got ") + v.type_name());
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(v, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number())
            throw std::invalid_argument(std::string("expected a number, got ") + v.type_name());
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw std::out_of_range("number does not fit the field");
        out = static_cast<T>(d);
    } else {
        v.get_to(out);
    }
}

template <class T> void ReadMember(const Json& j, const char* name, T& field, const T& fallback) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) {
        field = fallback;
        return;
    }
    try {
        ReadValue(*it, field);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(name) + ": " + e.what());
    }
}

} // namespace json_detail

// Reads a record (or any type nlohmann can convert) from JSON text. Never throws. Records come
// from servers and files: a document beyond the default limits is refused before it is built
// (ordered members are looked up one by one, so a huge object would cost far more than reading).
template <class T> std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    if (std::string exceeded = CheckJsonLimits(text); !exceeded.empty()) {
        if (error) *error = "document refused: " + exceeded;
        return std::nullopt;
    }
    std::optional<Json> doc = ParseJson(text, error);
    if (!doc) return std::nullopt;
    try {
        T value{};
        doc->get_to(value);
        return value;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "unexpected error while reading JSON";
    }
    return std::nullopt;
}

// Writes compact JSON; text that is not valid UTF-8 is replaced rather than failing.
template <class T> std::string ToJson(const T& value) {
    const Json j = value;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace engine

#define MG_JSON_WRITE_MEMBER_(field) mg_json[#field] = mg_record.field;
#define MG_JSON_READ_MEMBER_(field)                                                                \
    ::engine::json_detail::ReadMember(mg_json, #field, mg_record.field, mg_defaults.field);

// Declares the JSON form of a record: one member per listed field, named like it. Use at
// namespace scope in the record's own namespace.
#define MG_JSON_RECORD(Type, ...)                                                                  \
    inline void to_json(::engine::Json& mg_json, const Type& mg_record) {                          \
        mg_json = ::engine::Json::object();                                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(MG_JSON_WRITE_MEMBER_, __VA_ARGS__))              \
    }                                                                                              \
    inline void from_json(const ::engine::Json& mg_json, Type& mg_record) {                        \
        ::engine::json_detail::RequireObject(mg_json, #Type);                                      \
        const Type mg_defaults{};                                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(MG_JSON_READ_MEMBER_, __VA_ARGS__))               \
    }
