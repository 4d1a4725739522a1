#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/UnitByte.h"

namespace {

uint8_t ByLround(float v) {
    return static_cast<uint8_t>(std::lround(v * 255.f));
}

float FromBits(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t BitsOf(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Every byte's rounding edge, where a float product lands on or beside k + 0.5, with the
// neighbouring floats on both sides.
TEST(UnitByte, MatchesLroundAroundEveryHalfway) {
    for (int k = 0; k < 255; ++k) {
        const uint32_t centre = BitsOf((k + 0.5f) / 255.f);
        for (uint32_t bits = centre - 2048; bits <= centre + 2048; ++bits) {
            const float v = FromBits(bits);
            ASSERT_EQ(engine::UnitToByte(v), ByLround(v)) << "v = " << v << " (byte " << k << ")";
        }
    }
}

// A sweep over the whole range, small values and the ends included.
TEST(UnitByte, MatchesLroundAcrossTheRange) {
    const uint32_t last = BitsOf(1.f);
    for (uint32_t bits = 0; bits <= last; bits += 997) {
        const float v = FromBits(bits);
        ASSERT_EQ(engine::UnitToByte(v), ByLround(v)) << "v = " << v;
    }
    for (float v : {0.f, 1.f, 0.5f, 1.f / 255, 0.5f / 255, std::nextafter(0.5f / 255, 0.f)})
        EXPECT_EQ(engine::UnitToByte(v), ByLround(v)) << "v = " << v;
    EXPECT_EQ(engine::UnitToByte(1.f), 255);
    EXPECT_EQ(engine::UnitToByte(0.f), 0);
}

} // namespace
