// The follower quiz against what every game must do.
#include "InstagramSortTraits.h"
#include "games/quiz/common/SortFixture.h"
#include "games/support/GameContract.h"

using InstagramQuizContract = quiztest::SortContractTraits<InstagramSortTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, GameContract, InstagramQuizContract);
