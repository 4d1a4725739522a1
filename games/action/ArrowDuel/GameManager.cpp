/*
 * Lays out a duel level and ends it, won or lost. Start gives both archers random heights, opens
 * the hint and places the arrow counter last, because the counter's spot comes from the player's
 * final height seen through the camera. After a loss the scene loads again, and a flag kept in the
 * engine state, which outlives this object, tells the next copy's Awake about it.
 */
#include "games/action/ArrowDuel/GameManager.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "games/action/ArrowDuel/Ballistics.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/ScreenFit.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace ArrowDuel {

using engine::Vec2;
using engine::Vec3;

namespace {

// The player's position in viewport units of the main camera.
Vec2 ViewportOf(const engine::SceneObject* obj) {
    const engine::Camera* camera = engine::Camera::Main();
    // Without an object or a main camera the middle of the view stands in, so callers still get a
    // usable point.
    if (!obj || !camera) return {0.5f, 0.5f};
    return camera->WorldToViewportPoint(obj->GetTransform().Position()).xy();
}

// Kept per engine: a new engine starts as a fresh process would.
struct DuelState {
    int32_t level = 0;
    bool reloading = false;
};

} // namespace

int32_t& GameManager::level() {
    return engine::EngineState<DuelState>().level;
}

bool& GameManager::_reloading() {
    return engine::EngineState<DuelState>().reloading;
}

void GameManager::Awake() {
    if (!ClaimInstance(*this, false)) return;
    // The shell fits a scene's camera when it loads one; a scene reloaded by the game itself
    // asks for that again.
    if (_reloading()) {
        // Cleared as soon as it is read, so one reload asks for one refit.
        _reloading() = false;
        ::GameManager::RestartCallback();
    }
}

void GameManager::Start() {
    level() = PrefsManager::GetLevel();
    buildLevel();
    openTutorial();
    ArrowCountPlacement();
}

void GameManager::buildLevel() {
    const float range = HeightRange(level(), maxRange);
    // Each archer draws its own height: with a range of 5 both land between -5 and 5, so they can
    // stand up to 10 apart.
    const float playerY = engine::Random::Range(-range, range);
    const float enemyY = engine::Random::Range(-range, range);
    auto place = [](engine::SceneObject* obj, float y) {
        if (!obj) return;
        Vec3 p = obj->GetTransform().Position();
        obj->GetTransform().SetPosition({p.x, y, p.z});
    };
    place(player.Get(), playerY);
    place(enemy.Get(), enemyY);
    // Runs after both heights are set, because the framing is worked out from them.
    if (onLayout) onLayout();
}

void GameManager::openTutorial() {
    games::OpenFirstVisitHint(*this, tutorial);
}

void GameManager::ArrowCountPlacement() {
    engine::ui::Text* label = arrowCount.Get();
    engine::ui::RectTransform* canvas = canvasRect.Get();
    if (!label || !canvas) return;
    const engine::ui::Canvas* ui = engine::ui::Canvas::Find(canvas->Owner());
    if (!ui) return;
    const Vec2 p = ViewportOf(player.Get());
    const Vec2 at = ScreenFit::ViewportToCanvas({p.x, p.y, 0}, *ui) + Vec2{0, -4};
    engine::ui::RectTransform::Of(label->Owner()).SetAnchoredPosition(at);
}

void GameManager::UpdateArrowCount(int32_t count) {
    // The total is fixed text and has to agree with PlayerController::kArrows; the first shot
    // shows 1/3.
    if (engine::ui::Text* label = arrowCount.Get()) label->SetText(std::to_string(count) + "/3");
}

void GameManager::gameWin() {
    isGameWon = true;
    engine::EngineLog::Info("game win");
    ::GameManager::PassLevel(ViewportOf(player.Get()));
}

engine::Routine GameManager::gameLose() {
    isGameLose = true;
    engine::EngineLog::Info("Game Over");
    ::GameManager::FailCallback(kFailSeconds);
    co_await engine::WaitSeconds{kFailSeconds};
    // Must be set before the reload, since the new scene's Awake reads it.
    _reloading() = true;
    engine::Scenes::ReloadActive();
}

} // namespace ArrowDuel
