/*
 * Runs an attempt from start to end: StartRotating loads the level and starts the turning,
 * arriving balls become children through JoinToAxis, and either that or GameOver ends it. The
 * state is the shared gate, since leaving ON_PLAY stops the turn and blocks a second ending.
 * ClearObject then sets up the next attempt.
 */
#include "games/action/AA/RotateManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "games/action/AA/AnimationManager.h"
#include "games/action/AA/QueueManager.h"
#include "games/action/AA/SmallBallActionManager.h"
#include "shell/PrefsManager.h"

namespace AA {

void RotateManager::Awake() {
    ClaimInstance(*this, false);
}

void RotateManager::Start() {
    StartRotating();
}

void RotateManager::StartRotating() {
    LevelManager* levels = LevelManager::Instance();
    const LevelInfo info = levels ? levels->GiveMeCurrentLevelIndex() : LevelInfo{};
    if (engine::TextMesh* label = text.Get())
        label->text = std::to_string(PrefsManager::GetLevel() + 1);
    currentLevel = info;
    state = GameState::ON_PLAY;
    speed = info.rotationRoute;
    // An old Turn may not have seen the OVER state before it is set back to ON_PLAY; two running
    // at once would double the speed.
    StopRoutine(_turning);
    _turning = StartRoutine(Turn());
}

engine::Routine RotateManager::Turn() {
    while (state == GameState::ON_PLAY) {
        GetTransform().Rotate({0, 0, speed * engine::Time::DeltaTime()});
        co_await engine::NextFrame{};
    }
}

// Ignores z, and a ball exactly at distance r is not yet in.
bool RotateManager::AxisCheck(engine::Vec3 position) const {
    const engine::Vec3 c = GetTransform().Position();
    return engine::Vec2::Distance({c.x, c.y}, {position.x, position.y}) < r;
}

int32_t RotateManager::CarriedCount() const {
    int32_t n = 0;
    for (engine::Transform* child : GetTransform().Children())
        if (!child->Owner().IsDestroyed()) ++n;
    return n;
}

float RotateManager::Angle() const {
    return GetTransform().LocalEulerAngles().z;
}

void RotateManager::JoinToAxis(SmallBallActionManager& ball) {
    ball.GetTransform().SetParent(&GetTransform(), true);
    // Counted after the parenting, so the sixth ball of a six-ball level makes 6 and wins. If its
    // touch has already ended the attempt, the state check keeps it a fail.
    if (CarriedCount() >= currentLevel.totalCount && state == GameState::ON_PLAY) {
        state = GameState::OVER;
        if (AnimationManager* anim = AnimationManager::Instance()) anim->GameWinAnimation(*this);
    }
}

void RotateManager::GameOver(engine::Vec2 contactPosition) {
    if (state != GameState::ON_PLAY) return;
    state = GameState::OVER;
    if (AnimationManager* anim = AnimationManager::Instance())
        anim->GameOverAnimation(contactPosition);
}

void RotateManager::ClearObject() {
    // Takes waiting, flying and pinned balls alike, so it must run before the queue makes new ones
    // under the same tag.
    for (engine::SceneObject* ball :
         engine::Engine::Current().GetWorld().FindAllWithTag(kSmallBallTag))
        ball->Destroy();
    if (QueueManager* queue = QueueManager::Instance()) queue->InitialArrangement();
    if (AnimationManager* anim = AnimationManager::Instance()) anim->InitialArrangement();
    StartRotating();
}

} // namespace AA
