#pragma once
// The SDK's own one-time rating prompt. Its threshold (games played before it shows) is set by
// the start-up object's InitAppRater; nothing in the game sets it, so it stays 0.
#include <cstdint>

class VexAppRater {
  public:
    static constexpr const char* kTag = "VexAppRater";
    static void Initialize(int32_t minimumGamesPlayed);
    static int32_t MinimumGamesPlayed();
};
