#pragma once
// The age quiz's rules without frames: the meter position of a guess and the icon it shows.
#include <cstdint>

namespace AgeQuiz {

// Meter x is clamped to this many units either side of the centre.
inline constexpr float kMeterHalfWidth = 400;

enum class MeterIcon : int32_t { Higher = 0, Lower = 1, Perfect = 2 };

struct MeterReading {
    float x = 0;
    MeterIcon icon = MeterIcon::Perfect;
};

// A guess below the true age points left (go higher), above it points right (go lower),
// `point` units per year of error, clamped to the meter.
MeterReading ReadMeter(float guess, int32_t trueAge, float point);

} // namespace AgeQuiz
