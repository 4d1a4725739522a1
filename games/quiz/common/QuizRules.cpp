/*
 * Classifies a screen by its height over its width, then maps that class to a scaler weight.
 */
#include "games/quiz/common/QuizRules.h"

namespace quiz {

int32_t ScreenRatioClass(float width, float height) {
    if (!(width > 0)) return 2;
    const float r = height / width;
    if (r < 1.6f) return 0;
    if (r > 1.6f && r < 1.8f) return 1;
    return 2;
}

float MatchWeightFor(int32_t ratioClass) {
    return ratioClass == 0 ? 1.f : 0.f;
}

} // namespace quiz
