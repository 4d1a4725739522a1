// The movie quiz played headless against what every sorting quiz must do.
#include "MovieSortTraits.h"
#include "games/quiz/common/SortSceneSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(MovieQuiz, SortScene, MovieSortTraits);
