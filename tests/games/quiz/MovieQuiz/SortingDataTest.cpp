// The data reader and the draws the movie quiz makes from it, without frames.
#include "MovieSortTraits.h"
#include "games/quiz/common/SortingDataSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(MovieQuiz, SortingData, MovieSortTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(MovieQuiz, SortingDraws, MovieSortTraits);
