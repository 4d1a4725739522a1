/*
 * Hands the hint's object to ShowHintOnFirstVisit on waking, then polls the pointer in Update and
 * switches the object off at a press.
 */
#include "games/puzzle/FlowLines/InitialAnimatorv2.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/GamePointer.h"

namespace FlowLines {

void InitialAnimatorv2::Awake() {
    // If the claim fails, the hint is not asked for.
    if (!ClaimInstance(*this, false)) return;
    games::ShowHintOnFirstVisit(&Owner());
}

void InitialAnimatorv2::Update() {
    if (games::GamePointer::Down()) Deactive();
}

void InitialAnimatorv2::Deactive() {
    engine::EngineLog::Info("Deactive");
    Owner().SetActive(false);
    initialState = true;
}

} // namespace FlowLines
