// Headless frame cost of the landmark quiz during play, without and with drawing to the
// 720 x 1280 offscreen surface, and the cost of entering it.
#include "PictureQuizBench.h"

#include "games/quiz/LandmarkQuiz/LandmarkQuizScene.h"

namespace {

[[maybe_unused]] const int kRegistered =
    quizbench::RegisterAll<LandmarkQuiz::Variant, &RegisterGame_LandmarkQuiz>("LandmarkQuiz");

} // namespace

BENCHMARK_MAIN();
