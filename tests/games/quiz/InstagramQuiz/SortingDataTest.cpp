// The data reader and the draws the follower quiz makes from it, without frames.
#include "InstagramSortTraits.h"
#include "games/quiz/common/SortingDataSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortingData, InstagramSortTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortingDraws, InstagramSortTraits);
