/*
 * Places the hoop at random on one side, sets the ball and kick direction to suit, and animates
 * the net. The net's rest pose is recorded in Awake, before any animation, because the steps are
 * relative and need a fixed pose to return to.
 */
#include "games/action/DunkFlap/Hoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "games/action/DunkFlap/InputController.h"

namespace DunkFlap {

using engine::Vec3;

void Hoop::Awake() {
    ClaimInstance(*this, false);
    if (engine::SceneObject* net = NetHandle.Get()) {
        startPos = net->GetTransform().LocalPosition();
        startScale = net->GetTransform().LocalScale();
    }
}

void Hoop::Start() {
    const engine::Vec2 p = GetRandom();
    InputController* input = InputController::Instance();
    // The sign of x alone picks the side; an x of exactly 0 counts as the right.
    if (p.x < 0) {
        if (input) input->isBehind = true;
    } else {
        if (input) {
            input->isBehind = false;
            if (engine::SceneObject* ball = input->ballHandle.Get()) {
                const Vec3 b = ball->GetTransform().Position();
                // Mirrors the ball across x 0, so one built at 1.2 starts at -1.2.
                ball->GetTransform().SetPosition({-b.x, b.y, b.z});
            }
        }
        GetTransform().SetRotation(engine::Quat::Euler(0, 180, 0));
    }
    GetTransform().SetPosition({p.x, p.y, 0});
}

engine::Vec2 Hoop::GetRandom() const {
    if (positions.empty()) {
        // Nothing to draw from: an empty range would read past the list.
        engine::EngineLog::Error("DunkFlap: the hoop has no places; it stays where it was built");
        const Vec3 here = GetTransform().Position();
        return {here.x, here.y};
    }
    const int n = static_cast<int>(positions.size());
    return positions[static_cast<size_t>(engine::Random::Range(0, n))];
}

void Hoop::PlayNetAnim() {
    // A new touch restarts the squeeze. The old routine must stop and the pose be reset first, or
    // two sets of relative steps would add up.
    if (_netAnim.IsValid()) StopRoutine(_netAnim);
    _netAnim = {};
    if (engine::SceneObject* net = NetHandle.Get()) {
        net->GetTransform().SetLocalPosition(startPos);
        net->GetTransform().SetLocalScale(startScale);
    }
    _netAnim = StartRoutine(NetAnim());
}

// Shares add up to 1 over a phase, so a full squeeze takes 0.25 off each scale axis and lifts the
// net 0.2 along its own up direction; the second phase undoes both.
void Hoop::StepNet(float share, bool squeeze) {
    engine::SceneObject* net = NetHandle.Get();
    if (!net) return;
    engine::Transform& t = net->GetTransform();
    const float sign = squeeze ? 1.f : -1.f;
    const float shrink = sign * share * kNetShrink;
    t.SetLocalScale(t.LocalScale() - Vec3{shrink, shrink, shrink});
    const Vec3 up = t.LocalRotation() * Vec3{0, 1, 0};
    t.SetLocalPosition(t.LocalPosition() + up * (sign * share * kNetLift));
}

engine::Routine Hoop::NetAnim() {
    for (bool squeeze : {true, false}) {
        // Each frame moves by its share of the phase; the share is cut at the phase's end, so a
        // long frame cannot squeeze the net past a quarter (or turn its scale over).
        float counted = 0, done = 0;
        for (;;) {
            counted += engine::Time::DeltaTime();
            // With frames of 0.02 seconds the count goes 0.02, 0.04, 0.06, the last cut to 0.05,
            // so the shares are 0.4, 0.4 and 0.2.
            const float upTo = std::min(counted, kNetPhase);
            StepNet((upTo - done) / kNetPhase, squeeze);
            done = upTo;
            if (counted >= kNetPhase) break;
            co_await engine::NextFrame{};
        }
        // Without this wait the return would begin in the same frame and the full squeeze would
        // not be shown.
        if (squeeze) co_await engine::NextFrame{};
    }
    // Back exactly at rest, whatever the frame times summed to.
    if (engine::SceneObject* net = NetHandle.Get()) {
        net->GetTransform().SetLocalPosition(startPos);
        net->GetTransform().SetLocalScale(startScale);
    }
    // Clearing the handle makes NetAnimating report false again.
    _netAnim = {};
}

} // namespace DunkFlap
