// The bot wins the follower quiz at every level index it meets, whatever the draw.
#include "InstagramSortTraits.h"
#include "games/quiz/common/SortBotSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortBot, InstagramSortTraits);
