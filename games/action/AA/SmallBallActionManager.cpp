/*
 * Carries one ball from the queue to the ring and draws its pin. StartToMoveUp flies it upward
 * until the disc's AxisCheck accepts it, tests it against the pinned balls, shows the pin and
 * hands it to the disc. The joined flag marks the end of the flight, and both the touch test and
 * the trigger callback rely on it. At a win, UpdatePinLine keeps the pin drawn while the ball
 * flies outward.
 */
#include "games/action/AA/SmallBallActionManager.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "games/action/AA/RotateManager.h"

namespace AA {
namespace {

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

} // namespace

void SmallBallActionManager::Start() {
    if (!body) body = Owner().GetComponent<engine::Rigidbody2D>();
    if (!pinLine) pinLine = Owner().GetComponent<engine::LineRenderer>();
}

void SmallBallActionManager::SetText(int32_t number) {
    if (engine::TextMesh* t = text.Get()) t->text = std::to_string(number);
}

engine::Routine SmallBallActionManager::StartToMoveUp() {
    _flying = true;
    while (!joined) {
        engine::Transform& t = GetTransform();
        // The body follows the transform at the next physics step.
        t.SetPosition(t.Position() +
                      engine::Vec3{0, 1, 0} * (moveSpeed * engine::Time::DeltaTime()));
        RotateManager* disc = RotateManager::Instance();
        if (disc && disc->AxisCheck(t.Position())) {
            joined = true;
            _flying = false;
            // A ball that reaches the ring on top of a pinned one touches it now, before the
            // physics step would report it: the touch ends the attempt even for the last ball.
            if (disc->state == GameState::ON_PLAY) {
                for (engine::SceneObject* other :
                     engine::Engine::Current().GetWorld().FindAllWithTag(kSmallBallTag)) {
                    auto* ball = other->GetComponent<SmallBallActionManager>();
                    // Only pinned balls count; those waiting or in flight are not on the ring.
                    if (!ball || ball == this || !ball->joined || other->IsDestroyed()) continue;
                    const engine::Vec2 at = Flat(other->GetTransform().Position());
                    // With both radii 0.2, centres closer than 0.4 touch; exactly 0.4 does not.
                    if (engine::Vec2::Distance(at, Flat(t.Position())) < radius + ball->radius) {
                        disc->GameOver(at);
                        break;
                    }
                }
            }
            // Runs after a touch as well, so the ball that failed is still pinned and carried like
            // the others.
            Joined();
            disc->JoinToAxis(*this);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void SmallBallActionManager::Joined() {
    engine::LineRenderer* line = pinLine.Get();
    RotateManager* disc = RotateManager::Instance();
    if (!line || !disc) return;
    // The pin in the ball's own space, so it turns with the ball once the disc carries it.
    const engine::Vec3 centre =
        GetTransform().InverseTransformPoint(disc->GetTransform().Position());
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {centre.x, centre.y, 0}});
    line->SetEnabled(true);
}

// Switches to world space because RedrawPin sets world positions; read in the ball's own space
// they would be displaced.
void SmallBallActionManager::UpdatePinLine() {
    if (engine::LineRenderer* line = pinLine.Get()) line->useWorldSpace = true;
    StartRoutine(RedrawPin());
}

engine::Routine SmallBallActionManager::RedrawPin() {
    while (true) {
        engine::LineRenderer* line = pinLine.Get();
        RotateManager* disc = RotateManager::Instance();
        if (!line || !disc) co_return;
        const engine::Vec3 ball = GetTransform().Position();
        const engine::Vec3 centre = disc->GetTransform().Position();
        // A quarter of the way to the centre, giving five evenly spaced points. For a ball at y =
        // 0 under a centre at y = 2 they are 0, 0.5, 1, 1.5 and 2.
        const engine::Vec3 d = (centre - ball) * 0.25f;
        line->SetPositions({ball, ball + d, ball + d * 2, ball + d * 3, centre});
        co_await engine::NextFrame{};
    }
}

// Only a pinned ball reports a touch, and the contact passed on is the other ball's centre.
// GameOver's own state check lets just the first report through, even when both balls send one.
void SmallBallActionManager::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.Owner().Tag() != kSmallBallTag || !joined) return;
    RotateManager* disc = RotateManager::Instance();
    if (!disc || disc->state != GameState::ON_PLAY) return;
    disc->GameOver(Flat(other.Owner().GetTransform().Position()));
}

} // namespace AA
