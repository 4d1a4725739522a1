#pragma once
// The level index being played: 1 until the game manager starts, then the scene's stored
// level counter. Kept per engine.
#include <cstdint>

namespace Mars {

class GameConfig {
  public:
    static int32_t& Level();
};

} // namespace Mars
