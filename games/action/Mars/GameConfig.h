#pragma once
// The level index being played: 1 until the game manager starts, then the scene's stored
// level counter.
#include <cstdint>

namespace Mars {

class GameConfig {
  public:
    static inline int32_t Level = 1;
};

} // namespace Mars
