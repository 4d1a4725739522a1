/*
 * Turns the input hub's events into aiming and shooting. A press stores where the drag began,
 * Update turns the upper body from that point while the pointer is held, and a release shoots the
 * arrow on the bow and starts a timer for the next one.
 */
#include "games/action/ArrowDuel/PlayerController.h"

#include "engine/input/Input.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/Ballistics.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/TouchController.h"
#include "games/common/GamePointer.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/Moves.h"

namespace ArrowDuel {

void PlayerController::Awake() {
    if (!ClaimInstance(*this, false)) return;
    reload();
}

void PlayerController::Start() {
    TouchController* hub = TouchController::Instance();
    if (!hub) return;
    // The hub keeps these callbacks and nothing here removes them, so they hold a reference that
    // is checked on each call, not a bare this.
    engine::ObjectRef<PlayerController> self(this);
    hub->onDown.push_back([self](engine::Vec2 pos) {
        if (PlayerController* p = self.Get()) p->handleMouseDown(pos);
    });
    hub->onShoot.push_back([self](float power) {
        if (PlayerController* p = self.Get()) p->handleShoot(power);
    });
}

void PlayerController::Update() {
    if (!games::GamePointer::Held()) return;
    engine::SceneObject* body = upperBody.Get();
    if (!body) return;
    const engine::Vec2 v = games::GamePointer::Position() - startPosition;
    // A drag that AimsWith turns down leaves the body in its last pose.
    if (!AimsWith(v, TouchController::ScreenWidth())) return;
    engine::Transform& t = body->GetTransform();
    t.SetLocalScale({1, AimMirrorY(v), 1});
    t.SetLocalEulerAngles({0, 0, AimAngle(v) * kRadToDeg});
}

void PlayerController::handleMouseDown(engine::Vec2 position) {
    startPosition = position;
}

void PlayerController::handleShoot(float power) {
    shoot(power);
}

void PlayerController::shoot(float power) {
    if (shootCount == kArrows) return;
    const float force = ShotForce(power, maxForce);
    Arrow* arrow = currentArrow.Get();
    if (!arrow) return; // the next arrow is not on the bow yet
    arrow->shoot(force);
    arrow->winnerArrow = true;
    // The bow stays empty until the timer fires. A second release 0.1 s after a shot finds no
    // arrow and returns above, so it neither shoots nor counts.
    currentArrow.Reset();
    ++shootCount;
    if (GameManager* gm = GameManager::Instance()) gm->UpdateArrowCount(shootCount);
    engine::ObjectRef<PlayerController> self(this);
    Moves::executeWithDelay(
        [self] {
            if (PlayerController* p = self.Get()) p->reload();
        },
        kReloadSeconds);
}

void PlayerController::reload() {
    engine::SceneObject* holder = arrowHolder.Get();
    if (!holder || !arrowTemplate) return;
    // Created under the holder, so the waiting arrow turns with the aim.
    engine::SceneObject& obj = engine::Instantiate(arrowTemplate, holder);
    TransformExtentions::ResetTransform(obj);
    currentArrow = engine::ObjectRef<Arrow>(obj.GetComponent<Arrow>());
}

} // namespace ArrowDuel
