/*
 * Runs a level as a series of tries. Start hangs the ball and shows the rope, a press sends ball,
 * rope and blade into the cut, and the try then ends through GameWin or GameLose, which are called
 * from outside this class. A loss starts a routine that waits and hangs everything again, while a
 * win sets _won, after which neither ending does anything more.
 */
#include "games/action/BasketFall/GameManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "games/action/BasketFall/Ball.h"
#include "games/action/BasketFall/Hoop.h"
#include "games/action/BasketFall/NinjaEffect.h"
#include "games/action/BasketFall/Rope.h"
#include "games/action/BasketFall/UIController.h"
#include "games/common/GamePointer.h"
#include "shell/GameManager.h"

namespace BasketFall {

void GameManager::Awake() {
    ::GameManager::RestartCallback();
    ClaimInstance(*this, false);
}

void GameManager::Start() {
    GenerateGame();
}

void GameManager::GenerateGame() {
    if (auto* f = floor.Get()) f->SetActive(true);
    if (auto* b = ball.Get()) b->ResetBall();
    if (auto* r = rope.Get()) r->ResetRope();
}

void GameManager::Update() {
    if (!games::GamePointer::Down()) return;
    if (auto* ui = uiController.Get()) ui->CloseTutorial();
    CutTheRope();
}

void GameManager::CutTheRope() {
    Rope* r = rope.Get();
    if (r) r->isRopeCut = true;
    if (auto* b = ball.Get()) b->Dive();
    // The blade needs the rope as well, because its target is the rope's ballPos.
    if (auto* blade = ninjaEffect.Get(); blade && r) blade->StartMove(r->ballPos);
}

void GameManager::GameWin() {
    // The level is passed once, whatever touches the basket afterwards.
    if (_won) return;
    _won = true;
    engine::EngineLog::Info("Game Win");
    if (auto* f = floor.Get()) f->SetActive(false);
    // The middle of the screen stands in when the basket, its ring or the main camera is missing.
    engine::Vec2 point{0.5f, 0.5f};
    if (Hoop* basket = hoop.Get()) {
        if (auto* net = basket->netAnimator.Get()) net->SetEnabled(true);
        const engine::Camera* camera = engine::Camera::Main();
        if (camera && basket->hoop) {
            const engine::Vec3 p =
                camera->WorldToViewportPoint(basket->hoop->GetTransform().Position());
            point = {p.x, p.y};
        }
    }
    ::GameManager::PassLevel(point);
}

void GameManager::GameLose() {
    // A ball that reaches the floor after a win adds no fail and starts no restart.
    if (_won) return;
    engine::EngineLog::Info("YOU DIED");
    ++_fails;
    if (auto* b = ball.Get()) b->DestroyBall();
    StartRoutine(RestartGame());
}

engine::Routine GameManager::RestartGame() {
    _restarting = true;
    // The slide starts before the wait and takes 0.5 s of its 1 s, so the basket stands still when
    // the ball hangs again.
    if (auto* basket = hoop.Get()) basket->ChangeHoopPosition();
    co_await engine::WaitSeconds{kRehangSeconds};
    if (auto* f = floor.Get()) f->SetActive(true);
    if (auto* b = ball.Get()) b->ResetBall();
    if (auto* r = rope.Get()) r->ResetRope();
    if (auto* blade = ninjaEffect.Get()) blade->ResetNinja();
    _restarting = false;
}

} // namespace BasketFall
