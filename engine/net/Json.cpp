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

namespace json_detail {

void RequireObject(const Json& j, const char* typeName) {
    if (!j.is_object())
        throw std::invalid_argument(std::string(typeName) + ": expected an object, got " +
                                    j.type_name());
}

} // namespace json_detail

} // namespace engine
