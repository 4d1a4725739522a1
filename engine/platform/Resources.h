#pragma once
// Text and JSON settings shipped with the program, loaded by a relative name such as
// "RemoteDefaults" or "data/followers" from the assets folder. A missing or unreadable
// resource is reported to the caller (and logged); it never stops the program.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonResource {
    std::optional<nlohmann::json> json; // empty on failure
    std::string error;                  // why it failed; empty on success
    explicit operator bool() const { return json.has_value(); }
};

class Resources {
  public:
    // Tries the name as given, then with ".txt", then with ".json".
    static std::optional<std::string> LoadText(std::string_view name);
    static JsonResource LoadJson(std::string_view name);

    // $MINIGAMES_ASSETS when set, else the "assets" folder beside the executable when it
    // exists, else "./assets".
    static std::string AssetsFolder();
    // A name stays inside the folder: relative, forward slashes only, no "." or ".." parts.
    static bool IsSafeName(std::string_view name);
};

} // namespace engine
