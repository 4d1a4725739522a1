// The flag quiz against what every game must do.
#include <string>

#include "FlagTraits.h"
#include "games/quiz/common/QuizContract.h"
#include "games/support/GameContract.h"

using FlagContract = quiztest::ContractTraits<FlagTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(FlagQuiz, GameContract, FlagContract);
