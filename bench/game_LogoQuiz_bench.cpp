// Headless frame cost of the logo quiz during play, without and with drawing to the
// 720 x 1280 offscreen surface, and the cost of entering it.
#include "PictureQuizBench.h"

#include "games/quiz/LogoQuiz/LogoQuizScene.h"

namespace {

[[maybe_unused]] const int kRegistered =
    quizbench::RegisterAll<LogoQuiz::Variant, &RegisterGame_LogoQuiz>("LogoQuiz");

} // namespace

BENCHMARK_MAIN();
