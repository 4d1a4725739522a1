/*
 * Turns JSON text into a document, and screens text against size, depth and key limits without
 * building one. The screening feeds nlohmann's parser events into a counter that keeps only totals
 * and the limit that was broken. Parser exceptions end here as an empty optional, while a record
 * of the wrong shape is thrown for the caller to catch.
 */
#include "engine/net/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

namespace {

// Counts while nlohmann's parser walks the text; its SAX walk keeps its own stack on the heap,
// so depth costs no native stack. Returning false stops the walk.
struct LimitCounter {
    explicit LimitCounter(const JsonLimits& l) : limits(l) {}
    const JsonLimits& limits;
    int depth = 0;
    std::size_t keys = 0;
    std::string exceeded;

    // Counts the container being opened: with a limit of 64, the 64th nested level passes and the
    // 65th sets the message and ends the walk. Closing events lower the count, so siblings do not
    // add up.
    bool Open() {
        if (++depth <= limits.maxDepth) return true;
        exceeded = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Open(); }
    bool end_object() { return --depth, true; }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return --depth, true; }
    bool key(Json::string_t&) {
        // Not lowered when an object closes, so it covers the whole document, and a repeated name
        // counts again.
        if (++keys <= limits.maxKeys) return true;
        exceeded = "more than " + std::to_string(limits.maxKeys) + " keys";
        return false;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }
};

} // namespace

std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    LimitCounter counter(limits);
    Json::sax_parse(text.begin(), text.end(), &counter, nlohmann::detail::input_format_t::json,
                    true, false);
    return counter.exceeded;
}

namespace json_detail {

void RequireObject(const Json& j, const char* typeName) {
    if (!j.is_object())
        throw std::invalid_argument(std::string(typeName) + ": expected an object, got " +
                                    j.type_name());
}

} // namespace json_detail

} // namespace engine
