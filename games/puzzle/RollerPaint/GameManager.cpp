/*
 * Runs one round, from choosing the layout to the win. Start has Platform build the grid, which
 * raises the shared counter for the floor tiles; Block lowers it and calls GameWin once it drops
 * below zero.
 */
#include "games/puzzle/RollerPaint/GameManager.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "games/common/LevelIndex.h"
#include "games/puzzle/RollerPaint/InputController.h"
#include "games/puzzle/RollerPaint/Platform.h"
#include "games/puzzle/RollerPaint/PlatformController.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace RollerPaint {

namespace {
struct Counter {
    int blocks = 0;
};
} // namespace

int& GameManager::blockCounter() {
    return engine::EngineState<Counter>().blocks;
}

void GameManager::Awake() {
    if (!ClaimInstance(*this, false)) return;
    currentLvl = games::LevelIndex(PrefsManager::GetLevel(), kLayoutCount);
}

void GameManager::Start() {
    // Must precede CreatePlatform, which leads to GenerateParts adding the new tiles to this
    // count.
    blockCounter() = 0;
    auto* controller = PlatformController::Instance();
    if (!controller || !controller->platform) {
        engine::EngineLog::Error("RollerPaint: the scene has no platform to build on");
        return;
    }
    controller->platform->CreatePlatform();
    if (auto* t = trail.Get()) t->SetActive(true);
}

void GameManager::GameWin() {
    StartRoutine(HaltBall());
    if (auto* input = InputController::Instance()) input->SetEnabled(false);
    engine::EngineLog::Info("GameWin");
    blockCounter() = 0;
    _won = true;
    ::GameManager::PassLevel({0.5f, 0.5f});
}

engine::Routine GameManager::HaltBall() {
    // The delay lets the roll go on briefly after the last tile is touched before its routine is
    // stopped.
    co_await engine::WaitSeconds{0.075f};
    if (auto* input = InputController::Instance()) input->StopRoutine(input->movementRoutine);
}

} // namespace RollerPaint
