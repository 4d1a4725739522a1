/*
 * Turns the error of a guess, in years, into a signed pointer offset and a direction icon, keeping
 * no state.
 */
#include "games/quiz/AgeQuiz/AgeRules.h"

#include <algorithm>

namespace AgeQuiz {

MeterReading ReadMeter(float guess, int32_t trueAge, float point) {
    MeterReading r;
    const float age = static_cast<float>(trueAge);
    if (guess < age) {
        r.icon = MeterIcon::Higher;
        r.x = -(age - guess) * point;
    } else {
        r.icon = MeterIcon::Lower;
        r.x = (guess - age) * point;
    }
    // At 40 units per year, errors of 10 and 50 years both end at the edge.
    r.x = std::clamp(r.x, -kMeterHalfWidth, kMeterHalfWidth);
    return r;
}

} // namespace AgeQuiz
