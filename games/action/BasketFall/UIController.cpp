#include "games/action/BasketFall/UIController.h"

#include "games/common/FirstVisitHint.h"
#include "shell/GameManager.h"

namespace BasketFall {

void UIController::Start() {
    // Built shown: kept on the first visit only; the first tap on the game closes it.
    games::ShowHintOnFirstVisit(tutorialHolder.Get());
}

void UIController::CloseTutorial() {
    if (auto* hint = tutorialHolder.Get()) hint->SetActive(false);
}

void UIController::FailState() {
    ::GameManager::FailCallback(kFailSeconds);
}

} // namespace BasketFall
