#pragma once
// The engine's seeded generator (xoshiro256**): the same seed gives the same draws on every
// platform, because the mapping to ranges is ours too.
#include <cstdint>

namespace engine {

class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Integer in [min, max); min > max draws over [max, min) as if swapped; equal gives min.
    int Range(int min, int max);
    // Float in [min, max], both bounds included.
    float Range(float min, float max);
    float Value() { return Range(0.f, 1.f); }

  private:
    uint64_t _s[4];
};

// Static access to the current engine's generator.
class Random {
  public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static void InitState(uint64_t seed);
    static RandomGenerator& Generator();
};

} // namespace engine
