#pragma once
// Shared pieces of the renderers (not for use outside the render folder).
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine::render_internal {

// A float pixel bound (already floored or ceiled) as an int within [lo, hi]; NaN gives lo.
// Converting without the clamp is undefined for coordinates far off screen.
inline int ClampToInt(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

// Copies any SDL surface into an RGBA image (empty on failure). Does not free the surface.
Image ImageFromSurface(SDL_Surface* surface);

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

// A texture region drawn over the local rectangle `local` of a screen frame. Frames that keep
// right angles become one quad copy (fast in software); skewed ones become two triangles.
// Returns false when the picture is off screen or degenerate (nothing drawn).
bool DrawRegionInFrame(RenderBackend& backend, const Texture& texture, RectInt region,
                       const ScreenFrame& frame, Rect local, Color tint, bool flipX = false,
                       bool flipY = false);

// The quad for a local rectangle of a frame when the frame keeps right angles.
bool QuadInFrame(const ScreenFrame& frame, Rect local, ScreenQuad& out);

// Colour of an image at a fractional pixel position (bilinear, premultiplied-safe).
Color SampleBilinear(const Image& image, float x, float y);

// The colour property of a renderer of a known kind, for animation and tweens.
bool GetRendererColor(const Component& c, Color& out);
bool SetRendererColor(Component& c, Color color);

} // namespace engine::render_internal
