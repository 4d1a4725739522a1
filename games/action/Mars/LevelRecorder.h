#pragma once
// The best level index won, kept in the preference store.
#include <cstdint>

namespace Mars {

class LevelRecorder {
  public:
    static constexpr const char* kKey = "Marslevel";

    static int32_t GetLevel(); // 0 when nothing is stored
    static void SetLevel(int32_t level);
    // Stores `level` when it beats the stored one.
    static void LevelFinished(int32_t level);
};

} // namespace Mars
