// The meter's reading of a guess, without frames.
#include <gtest/gtest.h>

#include "games/quiz/AgeQuiz/AgeRules.h"

namespace AgeQuiz {
namespace {

// The expected x is (guess - age) * 40, held within -400 and 400. For age 40, a guess of 37 gives
// -120, 30 lands exactly on -400, and 25 would give -600 but is pinned. The icon names the
// direction in which the right age lies.
TEST(AgeMeter, PointsByFortyUnitsAYearAndClampsAtTheEnds) {
    struct Case {
        float guess;
        int age;
        float x;
        MeterIcon icon;
    } cases[] = {
        {37, 40, -120, MeterIcon::Higher}, {43, 40, 120, MeterIcon::Lower},
        {25, 40, -400, MeterIcon::Higher}, {55, 40, 400, MeterIcon::Lower},
        {30, 40, -400, MeterIcon::Higher}, {49, 40, 360, MeterIcon::Lower},
        {7, 1, 240, MeterIcon::Lower},     {0, 99, -400, MeterIcon::Higher},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.guess << " for " << c.age);
        const MeterReading r = ReadMeter(c.guess, c.age, 40);
        EXPECT_FLOAT_EQ(r.x, c.x);
        EXPECT_EQ(r.icon, c.icon);
    }
}

} // namespace
} // namespace AgeQuiz
