/*
 * Update starts the side wraps, while the physics callbacks handle the floor slap, the net and the
 * win. Timed routines raise _ready again after a pause, and _fromJiggleNet carries the net contact
 * from one trigger call to the next.
 */
#include "games/action/DunkFlap/Ball.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/DunkFlap/GameManager.h"
#include "games/action/DunkFlap/Hoop.h"

namespace DunkFlap {

void Ball::Start() {
    if (engine::SceneObject* effect = pat.Get()) effect->SetActive(false);
    StartRoutine(ReadyAfterStart());
}

engine::Routine Ball::ReadyAfterStart() {
    co_await engine::WaitSeconds{kStartDelay};
    _ready = true;
}

void Ball::Update() {
    const float x = GetTransform().Position().x;
    // Only the right edge waits for _ready. Both tests are strict, so a ball placed exactly on an
    // edge does not wrap straight back.
    if (x < -kWrapX || (x > kWrapX && _ready)) StartRoutine(Wrap());
}

engine::Routine Ball::Wrap() {
    _ready = false;
    engine::Vec3 p = GetTransform().Position();
    p.x = p.x < 0 ? kWrapX : -kWrapX;
    // Through the transform: the body takes the new place and keeps its velocity.
    GetTransform().SetPosition(p);
    _posBeforeInvis = p;
    co_await engine::WaitSeconds{kWrapPause};
    _ready = true;
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.Tag() != "Floor") return;
    const auto* body = Owner().GetComponent<engine::Rigidbody2D>();
    // A ball rolling or settling on the floor has too little upward speed and shows nothing.
    if (!body || !(body->Velocity().y > kSlapSpeed)) return;
    StartRoutine(Slap());
}

engine::Routine Ball::Slap() {
    engine::SceneObject* effect = pat.Get();
    if (!effect) co_return;
    effect->GetTransform().SetPosition(GetTransform().Position() + engine::Vec3{0, -kSlapDrop, 0});
    effect->SetActive(true);
    co_await engine::WaitSeconds{kSlapTime};
    // Looked up again because the effect may have gone during the wait.
    if (engine::SceneObject* still = pat.Get()) still->SetActive(false);
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.Owner().Tag();
    if (tag == "JiggleNet") {
        if (Hoop* hoop = Hoop::Instance()) hoop->PlayNetAnim();
        _fromJiggleNet = true;
    }
    if (tag == "Net") {
        const auto* body = Owner().GetComponent<engine::Rigidbody2D>();
        // A ball rising from below, or one that met the jiggle area first and has not left it,
        // does not win.
        if (body && body->Velocity().y < 0 && !_fromJiggleNet) {
            if (GameManager* manager = GameManager::Instance()) manager->GameWin();
        }
    }
}

void Ball::OnTriggerExit2D(engine::Collider2D& other) {
    // Leaving the area lets a later drop from above count again.
    if (other.Owner().Tag() == "JiggleNet") _fromJiggleNet = false;
}

} // namespace DunkFlap
