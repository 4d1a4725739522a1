// Headless frame cost of the flag quiz during play, without and with drawing to the
// 720 x 1280 offscreen surface, and the cost of entering it.
#include "PictureQuizBench.h"

#include "games/quiz/FlagQuiz/FlagQuizScene.h"

namespace {

[[maybe_unused]] const int kRegistered =
    quizbench::RegisterAll<FlagQuiz::Variant, &RegisterGame_FlagQuiz>("FlagQuiz");

} // namespace

BENCHMARK_MAIN();
