/*
 * Hands the hint to the shared first-visit check on waking; closing does nothing without a hint.
 */
#include "games/action/DunkFlap/UIController.h"

#include "games/common/FirstVisitHint.h"

namespace DunkFlap {

void UIController::Awake() {
    games::ShowHintOnFirstVisit(Tutorial.Get());
}

void UIController::CloseTutorial() {
    if (engine::SceneObject* hint = Tutorial.Get()) hint->SetActive(false);
}

} // namespace DunkFlap
