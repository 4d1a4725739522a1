/*
 * Carries the level from first tap to pass: starting frees the ball, and a basket shuts off input
 * and begins a delayed hand-over to the shell.
 */
#include "games/action/DunkFlap/GameManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "games/action/DunkFlap/InputController.h"
#include "games/action/DunkFlap/UIController.h"
#include "shell/GameManager.h"

namespace DunkFlap {

void GameManager::Awake() {
    ClaimInstance(*this, false);
}

void GameManager::StartGame() {
    if (UIController* ui = uiController.Get()) ui->CloseTutorial();
    isPlaying = true;
    if (InputController* input = InputController::Instance()) input->ReleaseTheBall();
}

void GameManager::GameWin() {
    if (InputController* input = InputController::Instance()) input->SetEnabled(false);
    // Repeated calls stop here, so the level is passed only once.
    if (_isWon) return;
    _isWon = true;
    StartRoutine(WinRoutine());
}

engine::Routine GameManager::WinRoutine() {
    co_await engine::WaitSeconds{kWinDelay};
    engine::EngineLog::Info("GAME WIN");
    // The screen's middle is the fallback when there is no `sunPos` object or main camera.
    engine::Vec2 point{0.5f, 0.5f};
    const engine::Camera* camera = engine::Camera::Main();
    if (engine::SceneObject* sun = sunPos.Get(); sun && camera) {
        const engine::Vec3 p = sun->GetTransform().Position();
        const engine::Vec3 v = camera->WorldToViewportPoint({p.x, p.y, 0});
        point = {v.x, v.y};
    }
    ::GameManager::PassLevel(point);
}

} // namespace DunkFlap
