/*
 * Turns four screen corners into a quad and a per-axis scale; both measure the edges from corner 0
 * to corners 3 and 1, so the corner order matters.
 */
#include "engine/ui/UIDraw.h"

#include <cmath>

namespace engine::ui {

ScreenQuad QuadFromCorners(const std::array<Vec2, 4>& c) {
    Vec2 right = c[3] - c[0];
    Vec2 up = c[1] - c[0];
    ScreenQuad q;
    q.center = (c[0] + c[2]) * 0.5f;
    q.size = {right.Length(), up.Length()};
    q.angle = std::atan2(right.y, right.x) * kRad2Deg;
    // A mirrored element: turning alone cannot produce it.
    q.flipY = Vec2::Cross(right, up) < 0;
    return q;
}

Vec2 CornerScale(const std::array<Vec2, 4>& c, Vec2 localSize) {
    // A side of almost no length gives scale 0 rather than dividing by zero.
    auto ratio = [](float screen, float local) { return local > 1e-6f ? screen / local : 0.f; };
    return {ratio((c[3] - c[0]).Length(), localSize.x), ratio((c[1] - c[0]).Length(), localSize.y)};
}

} // namespace engine::ui
