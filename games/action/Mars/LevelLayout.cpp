#include "games/action/Mars/LevelLayout.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace Mars {

float Difficulty(int32_t level) {
    // Float division: level 5 is halfway, not 0.
    const float t = static_cast<float>(level) / 10.f;
    return std::clamp(engine::Lerp(0.1f, 1.f, t), 0.f, 1.f);
}

float UpperPadHeight(int32_t level) {
    return Difficulty(level) * kPadSpan + kLowestPad;
}

PadHeights DrawPadHeights(int32_t level, engine::RandomGenerator& rng) {
    // Sign-extended, so negative levels get seeds of their own too.
    rng.Seed(static_cast<uint64_t>(static_cast<int64_t>(level)));
    const float upper = UpperPadHeight(level);
    PadHeights pads;
    pads.start = rng.Range(kLowestPad, upper);
    pads.end = rng.Range(kLowestPad, upper);
    return pads;
}

} // namespace Mars
