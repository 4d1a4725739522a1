/*
 * Keeps the waiting balls in firing order, front first. A tap launches the front ball, steps the
 * rest up and adds one behind them while the disc's level has more to give. The balls are held by
 * reference, and their motion runs as routines on the balls themselves.
 */
#include "games/action/AA/QueueManager.h"

#include "engine/core/Log.h"
#include "games/action/AA/AnimationManager.h"
#include "games/action/AA/RotateManager.h"
#include "games/action/AA/SmallBallActionManager.h"

namespace AA {

void QueueManager::Start() {
    ClaimInstance(*this, false);
    InitialArrangement();
}

SmallBallActionManager* QueueManager::MakeBall(engine::Vec3 at, int32_t number) {
    if (!ballTemplate) {
        engine::EngineLog::Error("AA: the queue has no ball template");
        return nullptr;
    }
    engine::SceneObject& obj = engine::Instantiate(ballTemplate);
    obj.GetTransform().SetPosition(at);
    auto* ball = obj.GetComponent<SmallBallActionManager>();
    if (ball) ball->SetText(number);
    return ball;
}

// Only forgets the old balls; ClearObject destroys them first.
void QueueManager::InitialArrangement() {
    smallBalls.clear();
    for (int32_t k = 0; k < kQueueStart; ++k) {
        SmallBallActionManager* ball =
            MakeBall(ballTemplatePosition + engine::Vec3{0, -kQueueStep * k, 0}, k + 1);
        if (ball) smallBalls.emplace_back(ball);
    }
    totalCount = kQueueStart;
}

void QueueManager::TapInvoked() {
    if (!smallBalls.empty()) {
        if (SmallBallActionManager* front = smallBalls.front().Get())
            front->StartRoutine(front->StartToMoveUp());
        smallBalls.erase(smallBalls.begin());
    }
    // Must come before the new ball joins the list, or that ball would be stepped twice and end
    // one slot too high.
    OneAhead();
    RotateManager* disc = RotateManager::Instance();
    if (disc && totalCount < disc->currentLevel.totalCount) {
        const float n = static_cast<float>(smallBalls.size());
        // Made one step below its slot, then moved up with the others. With four balls left it
        // appears at -0.9 - 0.6 * 5 = -3.9 and rises to -3.3.
        SmallBallActionManager* ball = MakeBall(
            ballTemplatePosition + engine::Vec3{0, -kQueueStep * (n + 1), 0}, totalCount + 1);
        ++totalCount;
        if (ball) {
            if (AnimationManager* anim = AnimationManager::Instance())
                ball->StartRoutine(anim->StartForward(*ball, kQueueStep));
            smallBalls.emplace_back(ball);
        }
    }
}

void QueueManager::OneAhead() {
    AnimationManager* anim = AnimationManager::Instance();
    if (!anim) return;
    for (auto& ref : smallBalls)
        if (SmallBallActionManager* ball = ref.Get())
            ball->StartRoutine(anim->StartForward(*ball, kQueueStep));
}

} // namespace AA
