// The landmark quiz against what every game must do.
#include "LandmarkTraits.h"
#include "games/quiz/common/QuizContract.h"
#include "games/support/GameContract.h"

using LandmarkContract = quiztest::ContractTraits<LandmarkTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(LandmarkQuiz, GameContract, LandmarkContract);
