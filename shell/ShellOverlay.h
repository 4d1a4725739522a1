#pragma once
// Drawing helpers for screen layers on the 720 x 1280 reference (the placeholder games), and
// the games' readable names.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

// Reference-canvas units (720 x 1280, origin bottom-left) to screen pixels.
struct CanvasMapping {
    float scale = 1;
    engine::Vec2 offset;
    static CanvasMapping For(int screenWidth, int screenHeight);
    engine::Vec2 ToScreen(engine::Vec2 canvas) const { return offset + canvas * scale; }
    engine::Rect ToScreen(engine::Rect r) const {
        engine::Vec2 p = ToScreen(engine::Vec2{r.x, r.y});
        return {p.x, p.y, r.width * scale, r.height * scale};
    }
};

// The human-readable name of a catalogue scene, e.g. "ArrowDuel" -> "Archery Duel".
std::string GameTitle(const std::string& sceneName);

// Text centred on a screen point, wrapped at `wrapWidth` pixels when above 0.
void DrawLabel(engine::RenderBackend& backend, const std::string& text, engine::Vec2 center,
               int size, engine::Color color, bool bold = false, int wrapWidth = 0);
