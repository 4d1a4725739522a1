// The flag quiz's scene against what every picture quiz must do.
#include "FlagTraits.h"
#include "games/quiz/common/PictureQuizSuite.h"

INSTANTIATE_TYPED_TEST_SUITE_P(FlagQuiz, PictureQuizSuite, FlagTraits);
