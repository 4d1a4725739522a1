// The movie quiz against what every game must do.
#include "MovieSortTraits.h"
#include "games/quiz/common/SortFixture.h"
#include "games/support/GameContract.h"

using MovieQuizContract = quiztest::SortContractTraits<MovieSortTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(MovieQuiz, GameContract, MovieQuizContract);
