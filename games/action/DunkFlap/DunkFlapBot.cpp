#include "games/action/DunkFlap/DunkFlapBot.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/action/DunkFlap/Ball.h"
#include "games/action/DunkFlap/GameManager.h"
#include "games/action/DunkFlap/Hoop.h"
#include "games/action/DunkFlap/InputController.h"

namespace DunkFlap {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFrame = 1.f / 60;

Vec2 WorldOf(const engine::SceneObject& obj) {
    const Vec3 p = obj.GetTransform().Position();
    return {p.x, p.y};
}

} // namespace

std::optional<Reading> DunkFlapBot::Read() {
    GameManager* manager = GameManager::Instance();
    InputController* input = InputController::Instance();
    Hoop* hoop = Hoop::Instance();
    if (!manager || !input || !hoop || manager->IsWon()) return std::nullopt;
    engine::Rigidbody2D* body = input->ballRb.Get();
    auto* shape = body ? body->Owner().GetComponent<engine::CircleCollider2D>() : nullptr;
    engine::SceneObject* back = hoop->Owner().Find("RimBack");
    engine::SceneObject* front = hoop->Owner().Find("RimFront");
    engine::SceneObject* board = hoop->Owner().Find("Board");
    if (!shape || !back || !front || !board) return std::nullopt;
    auto* rim = back->GetComponent<engine::CircleCollider2D>();
    auto* box = board->GetComponent<engine::BoxCollider2D>();
    if (!rim || !box) return std::nullopt;

    Reading r;
    // The transform: a wrap moved it this frame, the body follows at its next step.
    r.ball = {WorldOf(body->Owner()), body->Velocity()};
    r.model.gravity = -engine::Physics2D::Gravity().y * body->GravityScale();
    r.model.radius = shape->Radius() * body->GetTransform().LossyScale().x;
    r.model.wrapX = Ball::kWrapX;
    r.hoop.rimBack = WorldOf(*back);
    r.hoop.rimFront = WorldOf(*front);
    r.hoop.rimRadius = rim->Radius();
    // The board's box in the world (the hoop only moves and turns about the vertical).
    const Vec2 c = WorldOf(*board);
    const Vec2 size = box->Size();
    r.hoop.board = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    if (engine::SceneObject* floor = engine::Engine::Current().GetWorld().FindWithTag("Floor")) {
        if (auto* ground = floor->GetComponent<engine::BoxCollider2D>())
            r.floorY = WorldOf(*floor).y + ground->Offset().y + ground->Size().y / 2;
    }
    r.kick = input->Kick();
    r.topLimit = input->topLimit;
    r.playing = manager->isPlaying;
    return r;
}

bool DunkFlapBot::WantsTap(const Reading& now) const {
    // A tap made now lands in the next frame, after that frame's flight.
    const FlightState next = Fly(now.ball, now.model, kFrame);
    if (!(next.position.y < now.topLimit)) return false;
    // A flight already going in is kept with less room to spare than a new plan needs, so a
    // forecast at the edge of the window does not flicker from frame to frame.
    if (DropsThrough(next, now.model, now.hoop, margin * 0.3f)) return false;
    if (DropsThrough({next.position, now.kick}, now.model, now.hoop, margin)) return true;
    // A kick a few frames on, while the ball is still clear of the floor, is worth the wait.
    if (KickLaterDrops(next, now)) return false;
    // A kick now that sets up a dropping kick later.
    if (KickLaterDrops({next.position, now.kick}, now)) return true;
    const float rimY = (now.hoop.rimBack.y + now.hoop.rimFront.y) * 0.5f;
    return next.velocity.y < 0 && next.position.y < rimY + cruiseHeight;
}

bool DunkFlapBot::KickLaterDrops(FlightState from, const Reading& now) const {
    for (int k = 2; k <= lookAhead; k += 2) {
        from = Fly(from, now.model, 2 * kFrame);
        if (from.position.y < now.floorY + now.model.radius + margin) return false;
        if (from.position.y < now.topLimit &&
            DropsThrough({from.position, now.kick}, now.model, now.hoop, margin))
            return true;
    }
    return false;
}

void DunkFlapBot::Update() {
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    const std::optional<Reading> now = Read();
    if (!now) return;
    if (!now->playing) {
        _waited += engine::Time::DeltaTime();
        if (_waited >= startDelay) TapScreen();
        return;
    }
    if (WantsTap(*now)) TapScreen();
}

void DunkFlapBot::TapScreen() {
    auto* input = engine::InputSystem::Current();
    if (!input) return;
    // Low in the middle of the screen: clear of the menu bar at the top.
    const Vec2 screen = engine::Input::ScreenSize();
    input->Tap(0, {screen.x * 0.5f, screen.y * 0.3f});
    _cooldown = 2;
    ++_taps;
}

} // namespace DunkFlap
