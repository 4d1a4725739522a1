#pragma once
// The launch counter the consent flow reads. Nothing in the game writes it; a launcher or a
// test does.
#include <cstdint>

class VexUtils {
  public:
    static constexpr const char* kAppLaunchCountKey = "Vex.AppLaunchCount";

    static int32_t GetAppLaunchCount();
    // Writes the count and saves the store at once.
    static void SetAppLaunchCount(int32_t count);
    static bool IsFirstTimeLaunched();
};
