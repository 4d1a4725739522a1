/*
 * Fits layouts to the usable part of the screen, in pixels or as anchors. The reserved bottom
 * strip is kept in the engine state and is independent of the safe area: neither rectangle takes
 * the other into account.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"

namespace engine::ui {

Rect ScreenSafeArea() {
    Vec2 screen = Camera::ScreenSize();
    Rect a = AppInfo::SafeArea();
    float x0 = std::clamp(a.x, 0.f, screen.x), y0 = std::clamp(a.y, 0.f, screen.y);
    float x1 = std::clamp(a.x + a.width, 0.f, screen.x);
    float y1 = std::clamp(a.y + a.height, 0.f, screen.y);
    // Clamping both edges collapses an area outside the screen to nothing, which is caught here.
    if (x1 - x0 < 1 || y1 - y0 < 1) return {0, 0, screen.x, screen.y};
    return {x0, y0, x1 - x0, y1 - y0};
}

AnchorBox SafeAreaAnchors(Rect area, Vec2 screen) {
    // A screen without size would divide by zero.
    if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
    return {{area.x / screen.x, area.y / screen.y},
            {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y}};
}

namespace {
struct Reserved {
    float bottom = 0;
};
} // namespace

void SetReservedBottom(float pixels) {
    EngineState<Reserved>().bottom = pixels > 0 ? pixels : 0;
}

float ReservedBottom() {
    return EngineState<Reserved>().bottom;
}

Rect ScreenAboveReserved() {
    const Vec2 screen = Camera::ScreenSize();
    // Leaves one pixel: 2000 reserved on a 1280 high screen gives bottom 1279.
    const float bottom = std::clamp(ReservedBottom(), 0.f, std::max(0.f, screen.y - 1));
    return {0, bottom, screen.x, screen.y - bottom};
}

} // namespace engine::ui
