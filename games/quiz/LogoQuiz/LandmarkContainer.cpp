/*
 * Claims the singleton instance on Awake, ignoring the claim's result.
 */
#include "games/quiz/LogoQuiz/LandmarkContainer.h"

namespace LogoQuiz {

void LandmarkContainer::Awake() {
    ClaimInstance(*this, false);
}

} // namespace LogoQuiz
