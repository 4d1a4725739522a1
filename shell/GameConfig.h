#pragma once
// The four unlock settings of the game catalogue. They start at the defaults below and are
// read once per run from remote configuration by Set().
#include <cstdint>

class GameConfig {
  public:
    // Passed levels per checkpoint: 1 to 10 after Set().
    static inline int32_t UnlockGameInterval = 5;
    // Games the player owns before any unlock.
    static inline int32_t InitialGameCount = 5;
    // Offer two games at a checkpoint instead of one.
    static inline bool ChooseToUnlock = true;
    // Keep the number of owned games at InitialGameCount by dropping the oldest.
    static inline bool ConstantGameCount = false;

    // Reads the four settings, each with its current value as the default.
    static void Set();
    // Back to the start-of-process defaults (tests).
    static void Reset();
};
