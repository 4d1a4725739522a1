/*
 * Claims the shared instance through which the quiz looks up its flag pictures.
 */
#include "games/quiz/FlagQuiz/FlagContainer.h"

namespace FlagQuiz {

void FlagContainer::Awake() {
    ClaimInstance(*this, false);
}

} // namespace FlagQuiz
