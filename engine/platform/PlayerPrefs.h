#pragma once
// Static access to the current preference store (the most recently created live one), for
// code that has no store at hand. Without a store, reads give the defaults and writes are
// dropped with one warning.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits now; false without a store or when the commit failed.
    static bool Save();
};

} // namespace engine
