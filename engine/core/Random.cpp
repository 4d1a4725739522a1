/*
 * Expands a 64-bit seed into four state words, steps them for each raw draw and maps the 64 bits
 * to an int or float range. The static calls forward to the current engine's generator, so their
 * callers share one sequence. An extra draw anywhere shifts the results that follow.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Successive mixer outputs differ, so even seed 0 cannot give four zero words, a state the
    // generator would never leave.
    for (auto& s : _s)
        s = SplitMix(x);
}

uint64_t RandomGenerator::NextU64() {
    uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    // Uses no draw, and keeps span from being zero in the modulo below.
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With span 10 the limit is UINT64_MAX - 5, so the top six values are redrawn and one call may
    // use several draws.
    uint64_t r;
    do
        r = NextU64();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float RandomGenerator::Range(float min, float max) {
    // 24 random bits over [0, 2^24 - 1] so both ends can come out.
    float u = static_cast<float>(NextU64() >> 40) / 16777215.0f;
    // Rounding can step one ulp past a bound; the top draw is the second bound itself.
    if (u == 1.f) return max;
    float v = min + (max - min) * u;
    return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

RandomGenerator& Random::Generator() {
    return Engine::Current().Rng();
}
int Random::Range(int min, int max) {
    return Generator().Range(min, max);
}
float Random::Range(float min, float max) {
    return Generator().Range(min, max);
}
float Random::Value() {
    return Generator().Value();
}
void Random::InitState(uint64_t seed) {
    Generator().Seed(seed);
}

} // namespace engine
