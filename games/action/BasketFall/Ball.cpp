/*
 * Runs the ball through hanging, swinging, flight and the end of a try. Hang resets the state and
 * ties the rope, Dive lets go, and the trigger events report a win or a loss to the GameManager.
 */
#include "games/action/BasketFall/Ball.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "games/action/BasketFall/GameManager.h"
#include "games/action/BasketFall/UIController.h"

namespace BasketFall {

void Ball::Update() {
    // Only the child picture turns, so the spin leaves the body's own rotation alone.
    if (auto* look = sprite.Get())
        look->GetTransform().Rotate({0, 0, kSpinSpeed * engine::Time::DeltaTime()});
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.Owner().CompareTag("Hoop")) {
        // A ball bouncing out of the net and back in has already won.
        if (_scored) return;
        _scored = true;
        if (GameManager* manager = GameManager::Instance()) manager->GameWin();
    } else if (other.Owner().CompareTag("Floor")) {
        // Dropping to the floor after a basket is no loss, and bouncing on the floor reports the
        // loss once.
        if (_scored || _fell) return;
        _fell = true;
        if (auto* t = trail.Get()) t->SetEnabled(false);
        if (GameManager* manager = GameManager::Instance()) manager->GameLose();
    }
}

void Ball::ResetBall() {
    Hang(GetRandom());
}

void Ball::Hang(float angle) {
    _angle = angle;
    _scored = _fell = false;
    if (auto* look = sprite.Get()) look->SetEnabled(true);
    if (auto* body = rb.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetGravityScale(kSwingGravityScale);
    }
    // The offset is set in the pivot's frame and the pivot is then turned: at 50 degrees the ball
    // hangs about 0.92 to the right of the pivot and 0.77 below it.
    GetTransform().SetLocalPosition({0, -kRopeLength, 0});
    GetTransform().SetLocalRotation({});
    engine::SceneObject* pivot = ballHolder.Get();
    if (pivot) pivot->GetTransform().SetLocalEulerAngles({0, 0, angle});
    if (auto* t = trail.Get()) t->SetEnabled(true);
    if (auto* rope = joint.Get()) {
        if (pivot) {
            const engine::Vec3 p = pivot->GetTransform().Position();
            rope->SetConnectedAnchor({p.x, p.y});
        }
        rope->SetEnabled(true);
    }
}

float Ball::GetRandom() {
    // Relies on the integer Range leaving out its upper bound: four angles give indexes 0 to 3.
    return kStartAngles[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(kStartAngles.size())))];
}

void Ball::Dive() {
    // The velocity is left as it is, so the ball flies on in the direction it was swinging.
    if (auto* rope = joint.Get()) rope->SetEnabled(false);
    if (auto* body = rb.Get()) body->SetGravityScale(kFlightGravityScale);
}

void Ball::DestroyBall() {
    // Only the picture is hidden; the object stays, and Hang shows it again.
    if (auto* look = sprite.Get()) look->SetEnabled(false);
    Fail();
}

void Ball::Fail() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->uiController) manager->uiController->FailState();
}

} // namespace BasketFall
