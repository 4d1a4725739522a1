/*
 * Forwards a clicked digit to the GameManager; without one, nothing happens.
 */
#include "games/quiz/AgeQuiz/AgeInput.h"

#include "games/quiz/AgeQuiz/GameManager.h"

namespace AgeQuiz {

void AgeInput::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->AddAge(number);
}

} // namespace AgeQuiz
