#pragma once
// The screen's safe area (the part not covered by notches or rounded corners), from the
// device information, and the anchors that fit a UI rectangle to it.
#include "engine/core/Math.h"

namespace engine::ui {

// Screen pixels with the origin at the bottom-left, clipped to the screen. An area that lies
// wholly outside the screen or has no size reads as the whole screen.
Rect ScreenSafeArea();

struct AnchorBox {
    Vec2 min, max;
};
// Anchors (0..1 of the screen) covering `area` on a screen of `screen` pixels.
AnchorBox SafeAreaAnchors(Rect area, Vec2 screen);

// A strip along the bottom of the screen that something screen-wide (the banner) keeps for
// itself, in screen pixels from the bottom edge (0 when nothing does). Layouts that opt in keep
// their content above it.
void SetReservedBottom(float pixels);
float ReservedBottom();
// The screen above the reserved strip (the whole screen without one), never less than a pixel.
Rect ScreenAboveReserved();

} // namespace engine::ui
