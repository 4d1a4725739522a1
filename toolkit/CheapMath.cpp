/*
 * Samples sine and cosine once per slice and answers later lookups from those arrays. Sin and Cos
 * share one lazily built table and one angle-to-slice mapping; Rotate bypasses both.
 */
#include "toolkit/CheapMath.h"

#include <array>
#include <cmath>

namespace CheapMath {
namespace {
struct Tables {
    std::array<float, slices> sinArray{};
    std::array<float, slices> cosArray{};
    bool ready = false;
};
Tables& T() {
    static Tables t;
    return t;
}

int32_t Index(float angle) {
    if (!std::isfinite(angle)) return 0;
    // In double, so huge angles neither overflow the index nor leave the table.
    double index = std::fmod(std::floor(static_cast<double>(angle / step)), slices);
    // fmod keeps the sign of its first argument, so a remainder of -1 becomes 9999 here; otherwise
    // negative angles would index before the array.
    if (index < 0) index += slices;
    return static_cast<int32_t>(index) % slices;
}
} // namespace

void Init() {
    Tables& t = T();
    // Stops one short because the last slot is set by hand below: angles just under a full turn
    // read exactly 0 and 1.
    for (int32_t i = 0; i < slices - 1; ++i) {
        float a = step * static_cast<float>(i);
        t.sinArray[static_cast<size_t>(i)] = static_cast<float>(std::sin(static_cast<double>(a)));
        t.cosArray[static_cast<size_t>(i)] = static_cast<float>(std::cos(static_cast<double>(a)));
    }
    t.sinArray[slices - 1] = 0;
    t.cosArray[slices - 1] = 1;
    t.ready = true;
}

float Sin(float angle) {
    if (!T().ready) Init();
    return T().sinArray[static_cast<size_t>(Index(angle))];
}

float Cos(float angle) {
    if (!T().ready) Init();
    return T().cosArray[static_cast<size_t>(Index(angle))];
}

engine::Vec3 Rotate(engine::Vec3 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.z * s, 0, v.x * s + v.z * c};
}

} // namespace CheapMath

namespace VectorExtentions {

engine::Vec2 CreateVector2(float range, float angle) {
    // The sine is negated, so a quarter turn at range 2 gives about (0, -2).
    return {CheapMath::Cos(angle) * range, -CheapMath::Sin(angle) * range};
}

engine::Vec3 CreateVector3(float range, float angle) {
    return {CreateVector2(range, angle), 0};
}

} // namespace VectorExtentions
