#pragma once
// Rules of the picture quizzes that need no frames.
#include <cstdint>

namespace quiz {

// The screen's shape class from its size in pixels: 0 when relatively wider than 10:16
// (height / width below 1.6), 1 between 1.6 and 1.8, 2 otherwise (1.6 and 1.8 themselves
// included, and a screen with no width).
int32_t ScreenRatioClass(float width, float height);

// The UI scaler's width-height weight for a shape class: wide screens scale with the height
// (1), the others with the width (0).
float MatchWeightFor(int32_t ratioClass);

} // namespace quiz
