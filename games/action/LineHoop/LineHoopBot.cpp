/*
 * Runs one routine that waits for a rising ball, checks where it is already heading and, if
 * needed, draws a line through the input system. Play picks the ball and simulates its flight with
 * Fly; PlanFor then hands the same position, velocity, baskets and lines to PlanDeflector. The
 * resulting segment is turned into screen points and sent as a press, evenly spaced moves and a
 * release. The steps run in sequence, so one stroke ends before the next ball is looked at.
 */
#include "games/action/LineHoop/LineHoopBot.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "games/action/LineHoop/Ball.h"
#include "games/action/LineHoop/LevelManager.h"
#include "games/action/LineHoop/LineDrawer.h"
#include "games/action/LineHoop/LineHoopScene.h"

namespace LineHoop {

using engine::Vec2;
using engine::Vec3;

namespace {

// Frames from the decision to the press and after the last move before the line is solid.
constexpr int kLagFrames = 2;
constexpr float kFrame = 1.f / 60;
// Frames to spare between the finished stroke and the ball meeting the line.
constexpr int kSpareFrames = 2;

// Where the ball is: its transform, which is right from the serve on (the body takes its
// place only at the next physics step).
Vec2 PositionOf(const Ball& ball) {
    return ball.GetTransform().Position().xy();
}

// A ball at its turning point has zero vertical speed and no longer counts, nor does a deactivated
// one, such as a ball already dunked.
bool Rising(const Ball& ball) {
    const engine::Rigidbody2D* body = ball.BallBody.Get();
    return body && ball.Owner().ActiveInHierarchy() && body->Velocity().y > 0;
}

} // namespace

std::vector<Polyline> DrawnLines() {
    std::vector<Polyline> out;
    const LevelManager* manager = LevelManager::Instance();
    const LineDrawer* drawer = manager ? manager->LineDrawer.Get() : nullptr;
    if (!drawer) return out;
    for (const auto& ref : drawer->Lines) {
        const engine::SceneObject* line = ref.Get();
        const auto* edge = line ? line->GetComponent<engine::EdgeCollider2D>() : nullptr;
        if (!edge) continue;
        Polyline world;
        // Collider points are local to the line's object, while the planner works in world space
        // beside ball and basket positions.
        for (Vec2 p : edge->Points())
            world.push_back(line->GetTransform().TransformPoint({p, 0}).xy());
        out.push_back(std::move(world));
    }
    return out;
}

std::vector<Vec2> BasketCentres() {
    std::vector<Vec2> out;
    if (const LevelManager* manager = LevelManager::Instance())
        for (const auto& ref : manager->_baskets)
            if (const engine::SceneObject* basket = ref.Get())
                out.push_back(basket->GetTransform().Position().xy());
    return out;
}

PlanLimits LineHoopBot::LimitsFor(int strokeFrames) {
    PlanLimits limits;
    // With 4 stroke frames this is 4 + 2 * 2 + 2 = 10 frames, about 0.17 seconds; the lag counts
    // twice, once before the press and once after the last move.
    limits.earliestSeconds =
        static_cast<float>(strokeFrames + 2 * kLagFrames + kSpareFrames) * kFrame;
    // Inside the play area, clear of its edges by a finger's width.
    limits.drawable = {kPlayArea.x + 0.5f, kPlayArea.y + 0.5f, kPlayArea.width - 1,
                       kPlayArea.height - 1};
    return limits;
}

std::optional<Deflector> LineHoopBot::PlanFor(const Ball& ball) const {
    const LevelManager* manager = LevelManager::Instance();
    const engine::Rigidbody2D* body = ball.BallBody.Get();
    if (!manager || !body) return std::nullopt;
    const Court& court = manager->court;
    const Vec2 p = PositionOf(ball), v = body->Velocity();
    return PlanDeflector(court, p, v, BasketCentres(), DrawnLines(), LimitsFor(strokeFrames));
}

void LineHoopBot::Start() {
    StartRoutine(Play());
}

engine::Routine LineHoopBot::Play() {
    while (true) {
        // The wait comes first so that every `continue` below gives up a frame instead of
        // spinning.
        co_await engine::NextFrame{};
        LevelManager* manager = LevelManager::Instance();
        engine::InputSystem* input = engine::InputSystem::Current();
        const engine::Camera* camera = engine::Camera::Main();
        if (!manager || !input || !camera || manager->Resetting()) continue;
        // Drops references to destroyed balls, so the list doesn't grow from one attempt to the
        // next.
        std::erase_if(_handled, [](const engine::ObjectRef<Ball>& b) { return !b; });
        Ball* next = nullptr;
        for (const auto& ref : manager->_balls) {
            Ball* ball = ref.Get();
            if (!ball || !Rising(*ball)) continue;
            if (std::find(_handled.begin(), _handled.end(), ref) != _handled.end()) continue;
            next = ball;
            break;
        }
        if (!next) continue;
        // Marked before the checks below, so each ball gets a single decision: one that is already
        // going in, or has no plan, isn't tried again.
        _handled.emplace_back(next);
        const engine::Rigidbody2D* body = next->BallBody.Get();
        const Flight already =
            Fly(manager->court, PositionOf(*next), body->Velocity(), BasketCentres(), DrawnLines());
        // A predicted basket counts as settled only when the flight's `rim` is unset; otherwise
        // the bot still looks for a line.
        if (already.basket >= 0 && !already.rim) continue;
        const LineDrawer* drawer = manager->LineDrawer.Get();
        if (!drawer || static_cast<int>(drawer->Lines.size()) >= LineDrawer::kMaxLines) continue;
        const std::optional<Deflector> plan = PlanFor(*next);
        if (!plan) continue;

        auto screen = [camera](Vec2 world) { return camera->WorldToScreenPoint({world, 0}).xy(); };
        input->Press(0, screen(plan->from));
        co_await engine::NextFrame{};
        // With 4 moves the pointer stops at 25, 50, 75 and 100 % of the line, so the last move
        // already lies on the release point.
        for (int i = 1; i <= strokeFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(strokeFrames);
            input->Move(0, screen(Vec2::LerpUnclamped(plan->from, plan->to, t)));
            co_await engine::NextFrame{};
        }
        input->ReleaseAt(0, screen(plan->to));
        ++_strokes;
        co_await engine::NextFrame{};
    }
}

} // namespace LineHoop
