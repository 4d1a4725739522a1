#pragma once
// One-shot flags in the preference store: flag K is the integer under "one_shot" + K (no
// separator), set when it is 1.
#include <cstdint>
#include <string>
#include <string_view>

class FlagShip {
  public:
    static constexpr const char* keyPrefix = "one_shot";

    static bool GetFlag(std::string_view key);
    static bool GetFlag(int32_t key); // the key's decimal text
    static void SetFlag(std::string_view key);
    static void SetFlag(int32_t key);

    // The preference key of a flag.
    static std::string KeyOf(std::string_view key);
};
