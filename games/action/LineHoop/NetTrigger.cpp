/*
 * Keeps one dunk count shared by every basket and reports the level as passed, from the scoring
 * net's place on screen, when the count reaches the level type's BallCount.
 */
#include "games/action/LineHoop/NetTrigger.h"

#include "engine/core/EngineState.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "games/action/LineHoop/Hoop.h"
#include "games/action/LineHoop/LevelManager.h"
#include "shell/GameManager.h"

namespace LineHoop {

namespace {

struct DunkState {
    int32_t dunked = 0;
};

} // namespace

int32_t& NetTrigger::DunkedBallCount() {
    return engine::EngineState<DunkState>().dunked;
}

void NetTrigger::Awake() {
    // Every basket's Awake clears the shared count, so baskets have to be in place before the
    // first dunk.
    DunkedBallCount() = 0;
}

void NetTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::SceneObject& ball = other.Owner();
    // Skips a ball that was already dunked and deactivated, so it can't count twice.
    if (ball.Tag() != "Player" || !ball.ActiveInHierarchy()) return;
    DunkedBallCount() += 1;
    if (LineHoop::Hoop* hoop = Hoop.Get()) hoop->PlayNetAnim();
    ball.SetActive(false);
    // Testing for equality passes the level on the exact ball that completes the count.
    if (DunkedBallCount() != LevelManager::ActiveType().BallCount) return;
    engine::Vec2 point{0.5f, 0.5f};
    const engine::Camera* camera = engine::Camera::Main();
    if (const engine::SceneObject* net = netImageHandle.Get(); net && camera)
        point = camera->WorldToViewportPoint(net->GetTransform().Position()).xy();
    ::GameManager::PassLevel(point);
}

} // namespace LineHoop
