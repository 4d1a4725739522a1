// The follower quiz played headless against what every sorting quiz must do.
#include "InstagramSortTraits.h"
#include "games/quiz/common/SortSceneSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, SortScene, InstagramSortTraits);
