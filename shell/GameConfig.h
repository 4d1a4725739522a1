#pragma once
// The four unlock settings of the game catalogue. They start at the defaults below and are
// read once per run from remote configuration by Set(). Kept with the engine: a new engine
// starts from the defaults.
#include <cstdint>

#include "engine/core/EngineState.h"

class GameConfig {
  public:
    // Passed levels per checkpoint: 1 to 10 after Set().
    static int32_t& UnlockGameInterval() { return Current().UnlockGameInterval; }
    // Games the player owns before any unlock: 1 or more after Set().
    static int32_t& InitialGameCount() { return Current().InitialGameCount; }
    // Offer two games at a checkpoint instead of one.
    static bool& ChooseToUnlock() { return Current().ChooseToUnlock; }
    // Keep the number of owned games at InitialGameCount by dropping the oldest.
    static bool& ConstantGameCount() { return Current().ConstantGameCount; }

    // Reads the four settings, each with its current value as the default.
    static void Set();

  private:
    struct Values {
        int32_t UnlockGameInterval = 5;
        int32_t InitialGameCount = 5;
        bool ChooseToUnlock = true;
        bool ConstantGameCount = false;
    };
    static Values& Current() { return engine::EngineState<Values>(); }
};
