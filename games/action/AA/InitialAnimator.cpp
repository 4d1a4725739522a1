/*
 * Switches off the object it sits on, from Awake on a repeat visit or from Update at a press;
 * initialState keeps a later press from repeating it.
 */
#include "games/action/AA/InitialAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/GamePointer.h"

namespace AA {

void InitialAnimator::Awake() {
    ClaimInstance(*this, false);
    if (!games::FirstVisit()) Deactive();
}

void InitialAnimator::Update() {
    if (games::GamePointer::Down() && !initialState) Deactive();
}

void InitialAnimator::Deactive() {
    engine::EngineLog::Info("Deactive");
    initialState = true;
    Owner().SetActive(false);
}

} // namespace AA
