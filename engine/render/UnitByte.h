#pragma once
// Channel bytes. A 0..1 channel as a byte, rounded half away from zero: the same byte as
// static_cast<uint8_t>(std::lround(v * 255.f)) without a libm call per channel, which showed in
// every picture built pixel by pixel. The float product widened to double is exact, and so is
// adding one half there for every product that could round up (below 2^-21 the sum stays under
// 1 anyway), so truncating the sum gives lround's result for every value.
#include <cstdint>

namespace engine {

// v must not be negative (callers clamp it to 0..1).
constexpr uint8_t UnitToByte(float v) {
    const float scaled = v * 255.f;
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}

// A premultiplied channel `v` under alpha `a` (1..255) back to its straight value, the nearest
// one: exact for opaque pixels, and premultiplying the result gives `v` again.
constexpr uint8_t StraightChannel(uint32_t v, uint32_t a) {
    const uint32_t straight = (v * 255 + a / 2) / a;
    return static_cast<uint8_t>(straight < 255 ? straight : 255);
}

} // namespace engine
