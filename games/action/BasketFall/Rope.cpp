/*
 * Redraws a two-point line from the plank to the ball in each Update. Once isRopeCut is set, the
 * lower end leaves the ball and closes in on the plank until ResetRope ties it back.
 */
#include "games/action/BasketFall/Rope.h"

#include "engine/core/Time.h"

namespace BasketFall {

void Rope::Start() {
    if (auto* line = rope.Get()) {
        line->SetPositionCount(2);
        line->SetEnabled(true);
    }
}

void Rope::Update() {
    DynamicRopeMovement();
}

void Rope::ResetRope() {
    if (auto* b = ball.Get()) ballPos = b->GetTransform().Position();
    isRopeCut = false;
}

void Rope::DynamicRopeMovement() {
    const engine::SceneObject* top = plank.Get();
    if (!top) return;
    const engine::Vec3 anchor = top->GetTransform().Position();
    // A cut end covers 2 * DeltaTime of the gap left, about 1/30 at 60 frames a second, so it
    // slows as it nears.
    if (isRopeCut)
        ballPos = engine::Vec3::Lerp(ballPos, anchor, 2 * engine::Time::DeltaTime());
    else if (auto* b = ball.Get())
        ballPos = b->GetTransform().Position();
    if (auto* line = rope.Get()) {
        line->SetPosition(0, anchor);
        line->SetPosition(1, ballPos);
    }
}

} // namespace BasketFall
