/*
 * Plays the level as one routine that repeats solve, press, drag, hold, release and wait until the
 * level ends or the arrows run out. SolveStrike turns the current scene positions into a ballistic
 * problem, and PullFor converts the resulting angle and speed into two screen points. The shot
 * itself is made only through the input system, so it depends on the same pixel distances and
 * power scale as a real drag.
 */
#include "games/action/ArrowDuel/ArrowDuelBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "games/action/ArrowDuel/Arrow.h"
#include "games/action/ArrowDuel/Enemy.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "games/action/ArrowDuel/TouchController.h"

namespace ArrowDuel {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kScreenMargin = 40; // pixels kept free around the drag

// A missing game manager counts as over, which also ends the play loop.
bool LevelOver() {
    GameManager* gm = GameManager::Instance();
    return !gm || gm->isGameWon || gm->isGameLose;
}

} // namespace

void ArrowDuelBot::Start() {
    StartRoutine(Play());
}

std::optional<Shot> SolveStrike(float preferredSpeed) {
    PlayerController* player = PlayerController::Instance();
    Enemy* enemy = Enemy::Instance();
    if (!player || !enemy) return std::nullopt;
    engine::SceneObject* upper = player->upperBody.Get();
    engine::SceneObject* holder = player->arrowHolder.Get();
    auto* area = enemy->Owner().GetComponent<engine::BoxCollider2D>();
    if (!upper || !holder || !area) return std::nullopt;
    ShotProblem problem;
    problem.pivot = upper->GetTransform().Position().xy();
    // The archers may be scaled up for a wide spread: the reach is measured in the world.
    problem.reach =
        (holder->GetTransform().Position() - upper->GetTransform().Position()).xy().Length();
    problem.target = enemy->GetTransform().TransformPoint(Vec3{area->Offset(), 0}).xy();
    // The solver takes gravity as a positive downward amount, so the sign of the world's y
    // component is flipped.
    problem.gravity = -engine::Physics2D::Gravity().y;
    problem.step = engine::Time::FixedDeltaTime();
    return SolveShot(problem, preferredSpeed, kMinForce, player->maxForce);
}

void PullFor(const Shot& shot, Vec2& press, Vec2& release) {
    PlayerController* player = PlayerController::Instance();
    const float maxForce = player ? player->maxForce : 25.f;
    const Vec2 screen = engine::Camera::ScreenSize();
    // Inverts ShotForce: the lowest force gives power 0 and maxForce gives 1, with speeds outside
    // that range clamped.
    float power = std::clamp((shot.speed - kMinForce) / (maxForce - kMinForce), 0.f, 1.f);
    float length = power * TouchController::MaxDistance() * screen.x;
    // A full pull goes a little past the cap so rounding never takes power away.
    if (power >= 1) length *= 1.05f;
    // The pull points away from the shot, because AimAngle negates the drag to get the direction
    // of flight.
    const Vec2 drag = Vec2{std::cos(shot.angle), std::sin(shot.angle)} * -length;
    // Press beside the archer, moved in so the whole pull stays on the screen.
    Vec2 at = screen * 0.5f;
    if (engine::Camera* cam = engine::Camera::Main(); cam && player)
        at = cam->WorldToScreenPoint(player->GetTransform().Position() + Vec3{1.6f, 1.9f, 0}).xy();
    // Picks a press coordinate so that both ends of the drag keep the margin. With size 720 and d
    // = -200 the range is 240 to 680, so p = 100 becomes 240 and the release lands at 40. A drag
    // too long for the screen starts from the middle.
    auto fit = [&](float p, float d, float size) {
        const float lo = kScreenMargin + std::max(0.f, -d);
        const float hi = size - kScreenMargin - std::max(0.f, d);
        return lo <= hi ? std::clamp(p, lo, hi) : size * 0.5f;
    };
    press = {fit(at.x, drag.x, screen.x), fit(at.y, drag.y, screen.y)};
    release = press + drag;
}

engine::Routine ArrowDuelBot::Play() {
    co_await engine::WaitSeconds{startPause};
    while (!LevelOver()) {
        PlayerController* player = PlayerController::Instance();
        if (!player || player->shootCount >= PlayerController::kArrows) co_return;
        // No arrow is on the bow yet, so look again next frame rather than solve without one.
        if (!player->currentArrow) {
            co_await engine::NextFrame{};
            continue;
        }
        // Solved anew for each arrow, since the archers' positions are read at the time of the
        // call.
        std::optional<Shot> shot = SolveStrike(preferredSpeed);
        engine::InputSystem* input = engine::InputSystem::Current();
        if (!shot || !input) {
            engine::EngineLog::Warning(input ? "ArrowDuel bot: the opponent is out of reach"
                                             : "ArrowDuel bot: no input system to play with");
            co_return;
        }
        Vec2 press, release;
        PullFor(*shot, press, release);
        input->Press(0, press);
        co_await engine::NextFrame{};
        // One move is sent per frame, counted at 60 frames per second: 0.4 seconds gives 24 moves.
        // At least one is sent, so the pointer reaches the release point even with a zero
        // duration.
        const int steps = std::max(1, static_cast<int>(std::lround(dragSeconds * 60)));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // Smoothstep easing: slow at both ends, with a quarter of the time covering about 0.16
            // of the way and half the time exactly half.
            const float eased = t * t * (3 - 2 * t);
            input->Move(0, press + (release - press) * eased);
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{holdSeconds};
        input->ReleaseAt(0, release);
        ++_shots;
        // Leaves time for the predicted flight plus a settling pause before the next attempt; the
        // wait ends early if the level is decided.
        const double until = engine::Time::GameTime() + shot->time + settleSeconds;
        co_await engine::WaitUntil{
            [until] { return LevelOver() || engine::Time::GameTime() >= until; }};
    }
}

} // namespace ArrowDuel
