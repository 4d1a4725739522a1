// The bot wins the movie quiz at every level index it meets, whatever the draw.
#include "MovieSortTraits.h"
#include "games/quiz/common/SortBotSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(MovieQuiz, SortBot, MovieSortTraits);
