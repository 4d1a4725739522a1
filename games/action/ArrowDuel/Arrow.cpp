#include "games/action/ArrowDuel/Arrow.h"

#include <cmath>
#include <string_view>

#include "engine/physics/Collider2D.h"
#include "games/action/ArrowDuel/Ballistics.h"
#include "games/action/ArrowDuel/Decor.h"
#include "games/action/ArrowDuel/Enemy.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "toolkit/Moves.h"

namespace ArrowDuel {

using engine::Rigidbody2D;
using engine::Vec2;

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

constexpr float kTumbleShare = 0.2f;       // of the arrow's velocity given to the opponent
constexpr float kTumbleSpin = -200.f;      // degrees per second, clockwise
constexpr const char* kArrowMark = "rrow"; // in every arrow's name
constexpr const char* kWallMark = "Wall";  // in the names of walls and the ground
constexpr float kTipReach = 0.6f;          // from the arrow's centre to its head

} // namespace

void Arrow::shoot(float force) {
    Rigidbody2D* rb = body.Get();
    if (!rb) rb = Owner().GetComponent<Rigidbody2D>();
    if (!rb) rb = &Owner().AddComponent<Rigidbody2D>();
    body = engine::ObjectRef<Rigidbody2D>(rb);
    rb->SetGravityScale(1);
    engine::Transform& t = GetTransform();
    const engine::Vec3 size = t.LossyScale();
    t.SetParent(nullptr, true);
    // The bow may be mirrored; the arrow keeps its world position, rotation and size.
    t.SetLocalScale({std::fabs(size.x), std::fabs(size.y), 1});
    rb->SetVelocity(t.Right().xy() * force);
    flying = true;
    StartRoutine(follow());
}

engine::Routine Arrow::follow() {
    while (flying) {
        if (Rigidbody2D* rb = body.Get()) {
            const Vec2 v = rb->Velocity();
            GetTransform().SetEulerAngles({0, 0, std::atan2(v.y, v.x) * kRadToDeg});
        }
        co_await engine::NextFrame{};
    }
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& name = other.Owner().Name();
    if (Contains(name, kArrowMark)) return; // arrows pass each other
    if (!Contains(name, kWallMark)) {
        // An archer: it can strike nothing more.
        _target = engine::ObjectRef<engine::SceneObject>(other.Owner());
        if (Rigidbody2D* rb = body.Get()) _impactVelocity = rb->Velocity();
        std::vector<engine::BoxCollider2D*> boxes;
        Owner().GetComponents(boxes);
        for (engine::BoxCollider2D* box : boxes) {
            box->SetEnabled(false);
            box->Destroy();
        }
        SparksAt(GetTransform().TransformPoint({kTipReach, 0, 0}));
        Moves::executeWithDelay([self = engine::ObjectRef<Arrow>(this)] {
            if (Arrow* arrow = self.Get()) arrow->Stick();
        });
        return;
    }
    GameManager* gm = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (gm && player && player->shootCount == PlayerController::kArrows && !gm->isGameWon &&
        !gm->isGameLose)
        StartRoutine(gm->gameLose());
}

void Arrow::Stick() {
    flying = false;
    if (Rigidbody2D* rb = body.Get()) {
        rb->SetEnabled(false); // stops at once; the component goes at the end of the frame
        rb->Destroy();
    }
    body.Reset();
    if (engine::SceneObject* target = _target.Get())
        GetTransform().SetParent(&target->GetTransform(), true);

    GameManager* gm = GameManager::Instance();
    Enemy* enemy = Enemy::Instance();
    if (!winnerArrow || !gm || !enemy || gm->isGameWon || gm->isGameLose) return;
    engine::SceneObject& opponent = enemy->Owner();
    enemy->SetEnabled(false);
    // Hidden before the opponent gets its body, so no arrow's area joins it and shifts its
    // centre of mass (which would change the velocity given below).
    for (Arrow* arrow : opponent.GetComponentsInChildren<Arrow>(true))
        arrow->Owner().SetActive(false);
    Rigidbody2D* rb = opponent.GetComponent<Rigidbody2D>();
    if (!rb) rb = &opponent.AddComponent<Rigidbody2D>();
    rb->SetVelocity(_impactVelocity * kTumbleShare);
    rb->SetAngularVelocity(kTumbleSpin);
    gm->gameWin();
}

} // namespace ArrowDuel
