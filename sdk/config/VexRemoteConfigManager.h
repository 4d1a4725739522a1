#pragma once
// Typed access to remote configuration. The getters can be called at any time and never fail:
// while the service cannot be asked they fall back to the caller's default, or to the shipped
// "RemoteDefaults" entry when the caller passes an empty default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class VexRemoteConfigManager {
  public:
    static constexpr const char* kTag = "VexRemoteConfigManager";
    // Separators of the "RemoteDefaults" text: between entries, and between key and value.
    static constexpr const char* kEntrySeparator = "\u0192";
    static constexpr const char* kValueSeparator = "\u222B";

    // Parsed from "RemoteDefaults"; every value is text. Kept with the engine.
    static std::map<std::string, std::string>& Defaults();

    // Parses the defaults, registers them with the service and starts a fetch.
    static void Init();
    static void SetDefaults();
    // Starts a fetch (cache expiration 0) and returns at once; a successful fetch is activated.
    static void FetchDataAsync();

    static std::string GetValue(const std::string& key, const std::string& defaultValue);
    static std::string GetStringValue(const std::string& key, const std::string& defaultValue);
    static int32_t GetIntValue(const std::string& key, int32_t defaultValue);
    static float GetFloatValue(const std::string& key, float defaultValue);
    static bool GetBoolValue(const std::string& key, bool defaultValue);

    // The "RemoteDefaults" format, added to `out`: a duplicate key keeps its first value and an
    // entry without a key/value separator is skipped (both logged as warnings).
    static void ParseDefaults(std::string_view text, std::map<std::string, std::string>& out);

    // Number rules of the getters: a 32-bit integer with optional surrounding white space and
    // sign; a float in the invariant format (white space, sign, '.' decimal point, ',' digit
    // groups, exponent).
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // Shortest invariant text that reads back as the same float.
    static std::string FloatText(float value);

  private:
    static bool Enabled();
};
