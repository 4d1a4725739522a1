#pragma once
// Drawing helpers over the backend for code that lays pictures out in screen pixels (UI,
// overlays). All rectangles and quads are screen pixels with the origin at the bottom-left.
#include "engine/render/RenderBackend.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace engine {

// A quad covering a screen rectangle, turned by `angle` degrees around `pivot` (0..1 of the
// rectangle, bottom-left origin).
ScreenQuad QuadForRect(Rect rect, float angle = 0, Vec2 pivot = {0.5f, 0.5f});

// The sprite stretched over the quad.
void DrawSprite(RenderBackend& backend, const Sprite& sprite, const ScreenQuad& quad,
                Color tint = Color::White());
// Nine-slice: the sprite's border corners keep their pixel size times `borderScale`, edges
// stretch along one axis and the centre along both. Falls back to DrawSprite without a border.
void DrawSliced(RenderBackend& backend, const Sprite& sprite, const ScreenQuad& quad,
                Color tint = Color::White(), float borderScale = 1);
// A text picture's layers over the quad (its size is normally the picture's size times a
// scale): outline tinted `outlineColor`, glyphs tinted `color`, emoji at `color`'s alpha.
void DrawText(RenderBackend& backend, const TextPicture& text, const ScreenQuad& quad, Color color,
              Color outlineColor = Color::Black());

} // namespace engine
