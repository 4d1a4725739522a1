/*
 * Judges a cut and starts what follows. checkGameEnd sends even shares to the shell's pass call;
 * uneven ones fill the readout, raise the fail callback and schedule a reload of the active scene.
 * Awake claims the single instance before it calls the shell, and Start opens the hint on a first
 * visit.
 */
#include "games/action/SliceHalf/GameManager.h"

#include "engine/core/EngineState.h"
#include "engine/core/Scenes.h"
#include "games/action/SliceHalf/Cut.h"
#include "games/common/FirstVisitHint.h"
#include "shell/GameManager.h"
#include "toolkit/Moves.h"

namespace SliceHalf {

// The class carries its own copy of the limit, so the build stops if the two ever differ.
static_assert(GameManager::WinLimit == kWinLimit);

namespace {
struct LevelState {
    int32_t level = 0;
};
} // namespace

int32_t& GameManager::Level() {
    return engine::EngineState<LevelState>().level;
}

void GameManager::Awake() {
    if (!ClaimInstance(*this, false)) return;
    ::GameManager::RestartCallback();
}

void GameManager::Start() {
    if (games::FirstVisit()) openTutorial();
}

void GameManager::checkGameEnd(float A, float B) {
    if (IsEvenCut(A, B, WinLimit)) {
        gameWin();
        return;
    }
    // Text and readout are checked separately, so an unset one does not keep gameOver from
    // running.
    if (engine::ui::Text* shares = failShares.Get())
        shares->SetText(PercentLabel(A) + "  \u00b7  " + PercentLabel(B));
    if (engine::SceneObject* readout = failReadout.Get()) readout->SetActive(true);
    gameOver();
}

void GameManager::gameWin() {
    ::GameManager::PassLevel(engine::Vec2{0.5f, 0.5f});
}

void GameManager::gameOver() {
    ::GameManager::FailCallback(1);
    // The same shape is offered again once the overlay has shown.
    Moves::executeWithDelay([] { engine::Scenes::Load(engine::Scenes::ActiveName()); }, 1);
}

void GameManager::openTutorial() {
    games::ShowHintUntilFirstPress(*this, tutorial);
}

} // namespace SliceHalf
