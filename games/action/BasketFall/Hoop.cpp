/*
 * Gives the basket its pull on the ball and its sideways slide to a new place. The pull is applied
 * from the trigger callback and the slide runs as a routine, one step a frame.
 */
#include "games/action/BasketFall/Hoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace BasketFall {

// Blends the unit offset towards straight down as the ball leaves the axis, fully from 0.5 units
// out. With kudret -3, offset (0, 0.8) gives (0, -3), down into the ring; (0.5, 0.5) gives (0, 3),
// a pure lift.
engine::Vec2 PullForce(engine::Vec2 offset, float kudret) {
    const engine::Vec2 u = offset.Normalized();
    const engine::Vec2 dir =
        engine::Vec2::Lerp(u, {0, -1}, std::clamp(2 * std::abs(offset.x), 0.f, 1.f));
    return dir * kudret;
}

void Hoop::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.Owner().CompareTag("Ball")) return;
    engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (!body) return;
    const engine::Vec3 here = GetTransform().Position();
    const engine::Vec2 d = body->Position() - engine::Vec2{here.x, here.y};
    body->AddForce(PullForce(d, kudret));
}

void Hoop::ChangeHoopPosition() {
    float x = _lastPos;
    // Draws again until the place differs; the start value 0 is itself in the table, so the first
    // move leaves the middle.
    while (x == _lastPos)
        x = kPositions[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(kPositions.size())))];
    _lastPos = x;
    // Two running slides would both set the position, so the old one stops and the new one starts
    // from wherever the basket is.
    if (_moving) StopRoutine(_move);
    _move = StartRoutine(Move(x));
}

engine::Routine Hoop::Move(float x) {
    _moving = true;
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 to{x, from.y, from.z};
    float elapsed = 0;
    while (elapsed < kMoveSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        GetTransform().SetPosition(
            engine::Vec3::Lerp(from, to, std::min(elapsed / kMoveSeconds, 1.f)));
    }
    GetTransform().SetPosition(to);
    _moving = false;
}

} // namespace BasketFall
