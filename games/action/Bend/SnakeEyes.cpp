/*
 * Reads the last two points of the snake's body line after the frame's updates, then places and
 * turns the eyes by the piece between them.
 */
#include "games/action/Bend/SnakeEyes.h"

#include <cmath>

#include "games/action/Bend/Snake.h"

namespace Bend {

void SnakeEyes::LateUpdate() {
    Snake* s = snake.Get();
    engine::SceneObject* eyes = EyesHandle.Get();
    if (!s || !eyes || !s->bodyLine || !s->Root) return;
    const engine::LineRenderer& line = *s->bodyLine;
    const int count = line.PositionCount();
    if (count < 2) return;
    const engine::Vec3 tip = line.GetPosition(count - 1);
    const engine::Vec3 before = line.GetPosition(count - 2);
    const engine::Vec3 d = tip - before;
    // Coinciding points give no direction, so the eyes keep their last pose.
    if (!(d.Length() > 1e-5f)) return;
    const engine::Vec3 v = d.Normalized() * 0.2f;
    const engine::Vec3 root = s->Root->GetTransform().Position();
    eyes->GetTransform().SetPosition(tip + root + engine::Vec3{-0.5f * v.y, v.x, -3});
    // The picture looks along the last piece.
    const float angle = std::atan2(v.y, v.x) * 180 / engine::kPi - 90;
    // An upright piece gives 90 - 90 = 0, one lying to the right -90.
    eyes->GetTransform().SetLocalEulerAngles({0, 0, angle});
}

} // namespace Bend
