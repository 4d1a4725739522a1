// The logo quiz against what every game must do.
#include "LogoTraits.h"
#include "games/quiz/common/QuizContract.h"
#include "games/support/GameContract.h"

using LogoContract = quiztest::ContractTraits<LogoTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(LogoQuiz, GameContract, LogoContract);
