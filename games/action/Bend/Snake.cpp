/*
 * Grows an upright snake while a press is held and lays it along the terrain when the press ends.
 * Update runs the hold, then hands over to AnimateFall, which settles the joints over many frames
 * and either passes the level or waits and calls ResetSnake. _isAnimating shuts out input for that
 * whole time. The line's points are relative to Root, and each joint of the line belongs to the
 * terrain point with the same index.
 */
#include "games/action/Bend/Snake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/action/Bend/LevelGenerator.h"
#include "games/action/Bend/Terrain.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/GamePointer.h"
#include "shell/GameManager.h"

namespace Bend {

using engine::Vec3;

// Finds how far from terrain point a a joint's centre rests: along the corner's bisector, turned
// to point up and scaled so that its height is kLift. Where level ground meets a sheer drop on the
// right, b is (-1, -1), which gives (kLift, kLift), out beyond the edge. The terrain's two ends
// get a plain lift.
Vec3 CornerOffset(const std::vector<Vec3>& points, size_t a) {
    if (a == 0 || a + 1 >= points.size()) return {0, Snake::kLift, 0};
    const Vec3 b =
        (points[a + 1] - points[a]).Normalized() + (points[a - 1] - points[a]).Normalized();
    // A straight corner has no bisector to lean on: straight up.
    if (std::abs(b.y) < 1e-5f) return {0, Snake::kLift, 0};
    const float sign = b.y > 0 ? 1.f : -1.f;
    return Vec3{b.x * sign, std::abs(b.y), 0} * (Snake::kLift / std::abs(b.y));
}

void Snake::Awake() {
    ClaimInstance(*this, false);
}

void Snake::Start() {
    // The hint is built shown: kept on the first visit only.
    games::ShowHintOnFirstVisit(Tutorial.Get());
}

void Snake::Update() {
    if (_isAnimating) return;
    if (games::GamePointer::Down()) {
        if (auto* hint = Tutorial.Get()) hint->SetActive(false);
        CalculateLengths();
        _pressed = true;
        return;
    }
    // Only a press that began while the snake stood ready grows and drops it.
    if (!_pressed) return;
    if (games::GamePointer::Held()) {
        LengthenSnake();
    } else {
        _pressed = false;
        _isAnimating = true;
        StartRoutine(AnimateFall());
    }
}

void Snake::CalculateLengths() {
    const std::vector<Vec3>& points = LevelGenerator::Points();
    _lengths.clear();
    for (size_t k = 0; k + 1 < points.size(); ++k)
        _lengths.push_back((points[k + 1] - points[k]).Length());
}

void Snake::LengthenSnake() {
    engine::LineRenderer* line = bodyLine.Get();
    const int n = static_cast<int>(_lengths.size()) + 1;
    _lastSegmentLength += kGrowSpeed * engine::Time::DeltaTime();
    // At most one segment is completed in a frame, and the overshoot carries on into the next: a
    // length of 2.1 on a segment of 2 leaves 0.1. The last segment is never completed, so the
    // snake can grow past the terrain's end.
    if (_completedSegment < n - 2 &&
        _lastSegmentLength > _lengths[static_cast<size_t>(_completedSegment)]) {
        const float done = _lengths[static_cast<size_t>(_completedSegment)];
        _lastSegmentLength -= done;
        _completedSegmentLength += done;
        ++_completedSegment;
        if (line) {
            line->SetPositionCount(_completedSegment + 2);
            float height = 0;
            line->SetPosition(0, {0, 0, 0});
            for (int k = 0; k < _completedSegment; ++k) {
                height += _lengths[static_cast<size_t>(k)];
                line->SetPosition(k + 1, {0, height, 0});
            }
        }
    }
    if (line) line->SetPosition(_completedSegment + 1, {0, Length(), 0});
}

Vec3 Snake::Tip() const {
    const engine::LineRenderer* line = bodyLine.Get();
    return line && line->PositionCount() > 0 ? line->GetPosition(line->PositionCount() - 1)
                                             : Vec3{};
}

// Advances one frame of a glide and shifts every joint from first to last by the same amount, so
// the part still standing keeps its shape. Returns true once elapsed reaches the duration; a glide
// of no length is done at once.
bool Snake::MoveStep(int first, int last, Vec3 from, Vec3 to, float& elapsed) {
    engine::LineRenderer* line = bodyLine.Get();
    const float duration = (to - from).Length() / kFallSpeed;
    if (!line || !(duration > 0)) return true;
    const Vec3 before = Vec3::Lerp(from, to, elapsed / duration);
    elapsed = std::min(elapsed + engine::Time::DeltaTime(), duration);
    const Vec3 delta = Vec3::Lerp(from, to, elapsed / duration) - before;
    for (int k = first; k <= last; ++k)
        line->SetPosition(k, line->GetPosition(k) + delta);
    return elapsed >= duration;
}

engine::Routine Snake::AnimateFall() {
    engine::LineRenderer* line = bodyLine.Get();
    // A copy, since the routine runs over many frames and Points hands out a shared vector.
    const std::vector<Vec3> points = LevelGenerator::Points();
    if (!line || points.size() < 2 || _lengths.size() + 1 != points.size()) {
        engine::EngineLog::Error("Bend: the snake has no terrain to fall on");
        co_return;
    }
    // Takes off the 0.2 by which PlaceSnake stood the root above the level. ResetSnake puts it
    // back, and the two must stay equal or the snake would drift with each fail.
    if (auto* root = Root.Get()) root->GetTransform().Translate({0, -0.2f, 0});
    line->SetPosition(0, line->GetPosition(0) + Vec3{0, kLift, 0});

    const int last = line->PositionCount() - 1;
    int a = 1;
    // Joints settle in order from the base, each carrying the rest of the body with it.
    while (a != last) {
        const Vec3 from = line->GetPosition(a);
        const Vec3 to =
            points[static_cast<size_t>(a)] + CornerOffset(points, static_cast<size_t>(a));
        float elapsed = 0;
        while (!MoveStep(a, last, from, to, elapsed))
            co_await engine::NextFrame{};
        ++a;
    }
    // The tip lies on segment a - 1 as far along as the last piece is long.
    const size_t tip = static_cast<size_t>(a);
    const bool onLast = tip == points.size() - 1;
    const Vec3 offset = (a == 1 || onLast) ? Vec3{0, kLift, 0} : CornerOffset(points, tip);
    // The tip was carried along with the joint before it and still stands straight above it, so
    // the height between them is the piece's length.
    const float piece = line->GetPosition(a).y - line->GetPosition(a - 1).y;
    const Vec3 start = points[tip - 1];
    // A piece of 3 on a segment of 4 ends three quarters of the way along it. On the last segment
    // the share may pass 1, which lays the tip beyond the terrain's end.
    const Vec3 target = start + (points[tip] - start) * (piece / _lengths[tip - 1]) + offset;
    const Vec3 from = line->GetPosition(a);
    float elapsed = 0;
    while (!MoveStep(a, a, from, target, elapsed))
        co_await engine::NextFrame{};

    const Vec3 end = line->GetPosition(a);
    if (onLast && InFinishWindow(end.x)) {
        // _isAnimating stays set after a win, so Update ignores later presses.
        _won = true;
        engine::EngineLog::Info("Bend: level passed");
        engine::Vec2 point{0.5f, 0.5f};
        const engine::Camera* camera = engine::Camera::Main();
        if (camera && Root) {
            const Vec3 p = camera->WorldToViewportPoint(Root->GetTransform().Position() + end +
                                                        Vec3{0, 0.5f, 0});
            point = {p.x, p.y};
        }
        ::GameManager::PassLevel(point);
        co_return;
    }
    ++_fails;
    ::GameManager::FailCallback(kFailSeconds);
    co_await engine::WaitSeconds{kFailSeconds};
    ResetSnake();
}

void Snake::ResetSnake() {
    if (auto* root = Root.Get()) root->GetTransform().Translate({0, 0.2f, 0});
    _completedSegment = 0;
    _lastSegmentLength = 1;
    _completedSegmentLength = 0;
    _isAnimating = false;
    if (auto* line = bodyLine.Get()) line->SetPositions({{0, 0, 0}, {0, 1, 0}});
}

} // namespace Bend
