#pragma once
// Which deck a level deals: animal pictures (0) or fruit pictures (1), by the scene's pass
// count, from a fixed order of ten entries.
#include <cstdint>
#include <string>

namespace MatchMemory {

class LevelGenerator {
  public:
    // Deck choice for the current level (reads the scene's pass count).
    int32_t GetLevel() const;
    // Deck choice for a given pass count: the entry at (pass count modulo 10).
    int32_t LevelFor(int32_t passCount) const;

  private:
    std::string _levelOrder = "0|0|0|0|0|1|1|1|1|1";
};

} // namespace MatchMemory
