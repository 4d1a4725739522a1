#pragma once
// Shared drawing helpers of the UI widgets (internal).
#include <array>

#include "engine/render/RenderBackend.h"

namespace engine::ui {

// The quad through four screen corners (lower-left, upper-left, upper-right, lower-right)
// of a rectangle that may be turned or mirrored.
ScreenQuad QuadFromCorners(const std::array<Vec2, 4>& c);
// Screen pixels per local unit along the element's own axes.
Vec2 CornerScale(const std::array<Vec2, 4>& c, Vec2 localSize);

} // namespace engine::ui
