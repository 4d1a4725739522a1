/*
 * Waits out the given seconds, then has the disc, if one exists, clear its objects; Close does so
 * at once.
 */
#include "games/action/AA/TryAgainPanel.h"

#include "games/action/AA/RotateManager.h"

namespace AA {

void TryAgainPanel::Awake() {
    ClaimInstance(*this, false);
}

engine::Routine TryAgainPanel::StartCountDown(float duration) {
    co_await engine::WaitSeconds{duration};
    Close();
}

void TryAgainPanel::Close() {
    if (RotateManager* disc = RotateManager::Instance()) disc->ClearObject();
}

} // namespace AA
