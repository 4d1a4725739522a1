/*
 * Moves the camera and the balls for the queue's step, the fail and the win. The effects run as
 * routines over many frames, so they hold balls, disc and camera through references and look them
 * up again after each wait. LateUpdate puts the camera back to its rest view each frame until
 * FailRoutine sets _effect, and InitialArrangement gives it back when the disc is cleared for a
 * new attempt. Both endings also report to the shell's GameManager.
 */
#include "games/action/AA/AnimationManager.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "games/action/AA/RotateManager.h"
#include "games/action/AA/SmallBallActionManager.h"
#include "games/action/AA/TryAgainPanel.h"
#include "games/common/ScreenFit.h"
#include "shell/GameManager.h"

namespace AA {

void AnimationManager::Awake() {
    ClaimInstance(*this, false);
    RestView();
}

void AnimationManager::LateUpdate() {
    // The shell refits a new scene's camera once; the rest view is kept against it.
    if (!_effect) RestView();
}

// Does nothing while no camera is set. It ignores _effect itself, so the callers decide when the
// camera may be moved.
void AnimationManager::RestView() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const ScreenFit::View view = ScreenFit::FitBelowBar(
        playArea, cam->Aspect(), ScreenFit::MenuBarShare(), ScreenFit::BandShare());
    cam->GetTransform().SetPosition({view.centre.x, view.centre.y, -10});
    cam->GetTransform().SetRotation(engine::Quat::Identity());
    cam->orthographicSize = view.orthographicSize;
}

// Clears the hold before the next LateUpdate, so the rest view is kept again from then on, and
// takes back the fail colour.
void AnimationManager::InitialArrangement() {
    _effect = false;
    RestView();
    if (engine::Camera* cam = camera.Get()) cam->backgroundColor = background;
}

engine::Routine AnimationManager::StartForward(SmallBallActionManager& ball, float distance) {
    engine::ObjectRef<SmallBallActionManager> ref(ball);
    const engine::Vec3 from = ball.GetTransform().Position();
    // A step begun while the last one runs takes over from it and goes on from its end, so quick
    // shots still bring every ball to its own slot instead of bunching them up.
    const engine::Vec3 to = (ball.stepping ? ball.stepTarget : from) + engine::Vec3{0, distance, 0};
    ball.stepping = true;
    ball.stepTarget = to;
    // Yields the ball only while this step still owns it: not destroyed, pinned or fired, and with
    // no later step begun. The exact comparison works because stepTarget was copied from this same
    // value, so any difference means a newer step has replaced it.
    auto current = [&]() -> SmallBallActionManager* {
        SmallBallActionManager* b = ref.Get();
        if (!b || b->joined || b->Flying() || !(b->stepTarget == to)) return nullptr;
        return b;
    };
    float t = 0;
    while (t <= kForwardSeconds) {
        SmallBallActionManager* b = current();
        if (!b) co_return;
        const float k = curve.Evaluate(t / kForwardSeconds);
        b->GetTransform().SetPosition(
            {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop can end short of the full curve, so the ball is set exactly on its slot. Ownership
    // is checked once more, since a newer step may have begun during the last wait, and clearing
    // its flag would make the following step start from the wrong place.
    if (SmallBallActionManager* b = current()) {
        b->GetTransform().SetPosition(to);
        b->stepping = false;
    }
}

// The contact is kept in a field because FailRoutine reads it only after its first wait.
void AnimationManager::GameOverAnimation(engine::Vec2 contactPosition) {
    collisionPosition = {contactPosition.x, contactPosition.y, 0};
    StartRoutine(FailRoutine());
    ::GameManager::FailCallback(2);
}

// Holds the rest view for 0.3 seconds, zooms for 0.2, waits one more second and then hands over to
// the panel's countdown, about 1.5 seconds after the contact.
engine::Routine AnimationManager::FailRoutine() {
    co_await engine::WaitSeconds{0.3f};
    // From here LateUpdate leaves the camera alone; otherwise it would undo the zoom each frame.
    // The flag stays set after the routine ends, until InitialArrangement.
    _effect = true;
    engine::Camera* cam = camera.Get();
    if (cam) {
        cam->backgroundColor = failBackground;
        // Centred on the contact, so the zoom closes in on it.
        cam->GetTransform().SetPosition({collisionPosition.x, collisionPosition.y, -10});
        // Starts from the fitted size, which depends on the screen. From 5, a curve value of 0.5
        // gives 5 + (3 - 5) * 0.5 = 4.
        const float start = cam->orthographicSize;
        float t = 0;
        while (t <= kZoomSeconds) {
            if (engine::Camera* c = camera.Get())
                c->orthographicSize =
                    start + (kZoomSize - start) * curve.Evaluate(t / kZoomSeconds);
            t += engine::Time::DeltaTime();
            co_await engine::NextFrame{};
        }
        if (engine::Camera* c = camera.Get()) c->orthographicSize = kZoomSize;
    }
    co_await engine::WaitSeconds{1};
    if (TryAgainPanel* panel = TryAgainPanel::Instance()) co_await panel->StartCountDown(1);
}

void AnimationManager::GameWinAnimation(RotateManager& disc) {
    StartRoutine(Burst(engine::ObjectRef<RotateManager>(disc)));
    // The middle of the view, used when there is no main camera to place the disc in it.
    engine::Vec2 point{0.5f, 0.5f};
    if (engine::Camera* main = engine::Camera::Main()) {
        const engine::Vec3 v = main->WorldToViewportPoint(disc.GetTransform().Position());
        point = {v.x, v.y};
    }
    ::GameManager::PassLevel(point);
}

engine::Routine AnimationManager::Burst(engine::ObjectRef<RotateManager> disc) {
    co_await engine::NextFrame{};
    // Gathers the balls afresh at each call, so no plain pointer is kept across a wait in which a
    // ball could be destroyed.
    auto balls = [&] {
        std::vector<SmallBallActionManager*> out;
        if (RotateManager* d = disc.Get())
            for (engine::Transform* child : d->GetTransform().Children())
                if (auto* b = child->Owner().GetComponent<SmallBallActionManager>())
                    out.push_back(b);
        return out;
    };
    for (SmallBallActionManager* b : balls())
        b->UpdatePinLine();
    float counted = 0;
    while (counted <= 0.5f) {
        RotateManager* d = disc.Get();
        if (!d) co_return;
        const engine::Vec3 centre = d->GetTransform().Position();
        const float dt = engine::Time::DeltaTime();
        for (SmallBallActionManager* b : balls()) {
            engine::Transform& t = b->GetTransform();
            // Subtracting the way to the centre pushes the ball outward, faster the farther it is.
            // At speed 1.6 and 60 frames a second each frame multiplies the distance by about
            // 1.027, so in half a second a ball goes from 2 to roughly 4.4 units out.
            t.SetPosition(t.Position() - (centre - t.Position()) * (dt * winAnimationSpeed));
        }
        counted += dt;
        co_await engine::NextFrame{};
    }
}

} // namespace AA
