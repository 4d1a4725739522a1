/*
 * Grows a straight upright line while the pointer is held, then folds it onto the outline given by
 * `shape`. Begin records the outline's points and segment lengths, Grow adds length, and Release
 * cuts that length at the outline's joints with SplitLength and starts Fall. Fall moves the joints
 * into place one after another and finishes with the tip from TipPoint. `_falling` blocks new
 * presses until that routine ends.
 */
#include "games/action/LinePieces/LineController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/GamePointer.h"

namespace DrawIn {

using engine::Vec3;

// Joints are distances from the start. Segments of 3 and 2 with 4 grown give one joint at 3 and a
// remainder of 1; with 6 grown, joints at 3 and 5 and a remainder of 1 beyond the outline. A
// length that ends exactly on a joint completes that segment and leaves 0.
Split SplitLength(const std::vector<float>& lengths, float grown) {
    Split s;
    s.tip = grown;
    float remaining = grown, walked = 0;
    // Only as many joints as there are segments: a longer line runs on past the last one.
    while (s.completedSegment < static_cast<int32_t>(lengths.size()) &&
           remaining >= lengths[s.completedSegment]) {
        remaining -= lengths[s.completedSegment];
        walked += lengths[s.completedSegment];
        s.joints.push_back(walked);
        ++s.completedSegment;
    }
    s.lastSegmentLength = remaining;
    return s;
}

Vec3 TipPoint(const std::vector<Vec3>& points, const Split& split) {
    if (points.empty()) return {};
    const size_t joint = std::min(static_cast<size_t>(split.completedSegment), points.size() - 1);
    if (points.size() < 2) return points[0];
    // The tip's segment starts at its joint; past the last point it keeps the last direction.
    const size_t from = std::min(joint, points.size() - 2);
    // For points (0,0), (3,0), (3,2) and 6 grown, the joint is the last point and the direction
    // comes from the segment before it, so the tip lands at (3,3).
    const Vec3 dir = (points[from + 1] - points[from]).Normalized();
    return points[joint] + dir * split.lastSegmentLength;
}

void LineController::Update() {
    if (games::GamePointer::Down()) {
        // A press while the line falls is not a new line.
        _pressed = !_falling;
        // Begin clears `_pressed` again when a line is missing or the outline has fewer than two
        // points, which also turns off the steps below.
        if (_pressed) Begin();
    }
    if (_pressed && games::GamePointer::Held()) Grow();
    if (_pressed && games::GamePointer::Up()) {
        _pressed = false;
        Release();
    }
}

void LineController::Begin() {
    engine::LineRenderer* line = growingLine.Get();
    const engine::LineRenderer* outline = shape.Get();
    if (!line || !outline) {
        _pressed = false;
        return;
    }
    const std::vector<Vec3> world = outline->WorldPositions();
    if (world.size() < 2) {
        _pressed = false;
        return;
    }
    line->GetTransform().SetPosition({world[0].x, world[0].y, 0});
    line->useWorldSpace = false;
    _lengths.clear();
    Points.clear();
    for (size_t k = 0; k < world.size(); ++k) {
        // Stored relative to the first outline point, where the line's object was just placed, so
        // these can be compared directly with its local positions.
        Points.push_back(world[k] - world[0]);
        if (k + 1 < world.size()) _lengths.push_back((world[k + 1] - world[k]).Length());
    }
    // Each press grows a new line from nothing.
    _completedSegmentLength = 0;
    _completedSegment = 0;
    _lastSegmentLength = 0;
    line->SetPositions({{0, 0, 0}, {0, 0, 0}});
}

void LineController::Grow() {
    // Despite its name this holds the whole length grown since the press.
    _completedSegmentLength += kGrowSpeed * engine::Time::DeltaTime();
    if (engine::LineRenderer* line = growingLine.Get()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(1, {0, _completedSegmentLength, 0});
    }
}

void LineController::Release() {
    engine::LineRenderer* line = growingLine.Get();
    if (!line) return;
    Split split = SplitLength(_lengths, _completedSegmentLength);
    _completedSegment = split.completedSegment;
    _lastSegmentLength = split.lastSegmentLength;
    std::vector<Vec3> upright{{0, 0, 0}};
    for (float joint : split.joints)
        upright.push_back({0, joint, 0});
    // All points still lie on the vertical, so the line looks the same but now has a bend wherever
    // the outline has one.
    upright.push_back({0, split.tip, 0});
    line->SetPositions(std::move(upright));
    // Set before the routine starts, because Fall clears it at its end and may have very little to
    // move.
    _falling = true;
    StartRoutine(Fall(std::move(split)));
}

engine::Routine LineController::Fall(Split split) {
    // Moves points from `first` on by `delta`, at the fall's speed; `alone` moves one point.
    auto move = [this](size_t first, Vec3 delta, bool alone) -> engine::Routine {
        engine::LineRenderer* line = growingLine.Get();
        if (!line) co_return;
        // Each frame is computed from this copy, so rounding doesn't build up and the last step
        // lands exactly on the target.
        const std::vector<Vec3> start = line->Positions();
        const float duration = delta.Length() / kFallSpeed;
        const size_t last = alone ? first + 1 : start.size();
        for (float t = 0;;) {
            t += engine::Time::DeltaTime();
            // A zero move has no duration; it finishes at once instead of dividing by zero.
            const float f = duration > 0 ? std::min(t / duration, 1.f) : 1.f;
            // Fetched again after each wait, since the line may be destroyed between frames.
            line = growingLine.Get();
            if (!line) co_return;
            for (size_t j = first; j < last && j < start.size(); ++j)
                line->SetPosition(static_cast<int>(j), start[j] + delta * f);
            if (f >= 1) co_return;
            co_await engine::NextFrame{};
        }
    };
    // Moving all later points along keeps the rest of the line upright above the joint. With
    // (0,0), (0,3), (0,4) and a first target of (3,0), the last two points shift by (3,-3) to
    // (3,0) and (3,1).
    for (size_t k = 1; k <= split.joints.size() && k < Points.size(); ++k) {
        const engine::LineRenderer* line = growingLine.Get();
        if (!line) break;
        co_await move(k, Points[k] - line->GetPosition(static_cast<int>(k)), false);
    }
    if (const engine::LineRenderer* line = growingLine.Get()) {
        const size_t tip = split.joints.size() + 1;
        co_await move(tip, TipPoint(Points, split) - line->GetPosition(static_cast<int>(tip)),
                      true);
    }
    _falling = false;
}

} // namespace DrawIn
