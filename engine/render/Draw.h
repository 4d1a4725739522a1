#pragma once
// Drawing helpers over the backend for code that lays pictures out in screen pixels (UI,
// overlays). All rectangles and quads are screen pixels with the origin at the bottom-left.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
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

// A finished offscreen frame as a picture: its premultiplied pixels made straight, so that
// drawing the picture one to one gives the frame's pixels back exactly. Null when unreadable.
std::shared_ptr<Texture> PictureOfFrame(RenderBackend& canvas, const char* name);

// Still pieces drawn as one picture. The renderers taken are taken off the frame's own drawing
// (disabled) and drawn by this one instead: in their sorting order over the camera's background
// into a picture of the screen, once, and the picture is then copied one to one (the same
// pixels) until the screen, the view, the set of pieces, a piece's place, its object's activity
// or a sprite's tint or picture change. Anything else a piece draws is taken as still.
// The layer must come first in its camera's drawing (what lies under it is covered by the
// background), so give it a sorting order under every piece and everything else.
class StillLayer final : public Renderer {
  public:
    // Takes a renderer in; take pieces before the frame that would draw them (the frame's list
    // of renderers is made before any draws).
    void Take(Renderer& piece);
    // Takes every live renderer `takes` accepts.
    void TakeAll(const std::function<bool(const Renderer&)>& takes);

    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;
    // The pieces drawn into the picture, in drawing order (those still there).
    std::vector<Renderer*> Pieces() const;
    // How many times the picture was drawn.
    int Bakes() const { return _bakes; }

  private:
    std::vector<ObjectRef<Renderer>> _pieces;
    std::shared_ptr<Texture> _picture;
    std::vector<double> _key;
    int _bakes = 0;
};

} // namespace engine
