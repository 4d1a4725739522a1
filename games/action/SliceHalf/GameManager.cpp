#include "games/action/SliceHalf/GameManager.h"

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "games/action/SliceHalf/Cut.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"
#include "toolkit/Moves.h"

namespace SliceHalf {

static_assert(GameManager::WinLimit == kWinLimit);

void GameManager::Awake() {
    Instance = engine::ObjectRef<GameManager>(this);
    ::GameManager::RestartCallback();
}

void GameManager::Start() {
    if (PrefsManager::GetTutorialReady()) openTutorial();
}

void GameManager::checkGameEnd(float A, float B) {
    if (IsEvenCut(A, B, WinLimit)) {
        gameWin();
        return;
    }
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
    if (engine::SceneObject* hint = tutorial.Get()) hint->SetActive(true);
    StartRoutine(listenTouch());
}

engine::Routine GameManager::listenTouch() {
    co_await engine::NextFrame{};
    while (!engine::Input::PointerDownForGame())
        co_await engine::NextFrame{};
    if (engine::SceneObject* hint = tutorial.Get()) hint->SetActive(false);
}

} // namespace SliceHalf
