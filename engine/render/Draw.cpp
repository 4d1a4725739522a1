/*
 * Turns rectangles, sprites and text layers into textured quads for a RenderBackend, and bakes
 * still renderers into one screen-sized picture. The free functions keep no state of their own.
 * StillLayer gathers renderers through Take, and its Draw builds a key of numbers and compares it
 * with the key stored at the last bake. On a match it copies the held picture; otherwise it draws
 * the pieces into an offscreen backend and reads that back through PictureOfFrame. A bake that
 * fails leaves no picture, so the next Draw tries again.
 */
#include "engine/render/Draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UnitByte.h"

namespace engine {

// The quad turns about its own centre, so turning about another pivot means moving that centre. A
// 100 x 50 rectangle at the origin with pivot (0, 0) and angle 90 has offset (50, 25), which turns
// into (-25, 50); the size stays 100 x 50 and the angle goes along with it.
ScreenQuad QuadForRect(Rect rect, float angle, Vec2 pivot) {
    Vec2 size{rect.width, rect.height};
    Vec2 pivotPoint{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
    Vec2 offset{(0.5f - pivot.x) * rect.width, (0.5f - pivot.y) * rect.height};
    float rad = angle * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    Vec2 center = pivotPoint + Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    return {center, size, angle};
}

void DrawSprite(RenderBackend& backend, const Sprite& sprite, const ScreenQuad& quad, Color tint) {
    if (!sprite.IsValid()) return;
    backend.DrawTexture(*sprite.texture, sprite.region, quad, tint);
}

// Cuts quad and region into a 3 x 3 grid and draws each cell that isn't empty as a texture piece
// of its own. Turned and unturned quads take different paths, because only unturned edges can be
// rounded to whole pixels.
void DrawSliced(RenderBackend& backend, const Sprite& sprite, const ScreenQuad& quad, Color tint,
                float borderScale) {
    if (!sprite.IsValid()) return;
    if (sprite.border.IsZero()) {
        DrawSprite(backend, sprite, quad, tint);
        return;
    }
    const RectInt& rg = sprite.region;
    const SpriteBorder& b = sprite.border;
    // Sizes are taken as magnitudes, so mirroring comes from flipX and flipY alone and never from
    // a negative size.
    float w = std::fabs(quad.size.x), h = std::fabs(quad.size.y);
    // Destination border sizes; shrunk together when the quad is smaller than the corners.
    float l = b.left * borderScale, r = b.right * borderScale;
    float bo = b.bottom * borderScale, t = b.top * borderScale;
    // With w = 30 and l = r = 20, k is 30 / 40 = 0.75 and both borders become 15. The middle
    // column is then 0 wide and is skipped below.
    if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > h && bo + t > 0) {
        float k = h / (bo + t);
        bo *= k, t *= k;
    }
    // Columns and rows: destination spans (from the quad's left / bottom) and source spans
    // (texture pixels from the region's left / top).
    const float dx[4] = {0, l, w - r, w};
    const float dy[4] = {0, bo, h - t, h};
    // Source insets in whole texels, kept inside the region.
    using render_internal::ClampToInt;
    // The right inset may use only what the left one leaves, so the source edges never run
    // backwards: borders of 20 and 20 in a region 30 wide give 20 and 10.
    const int bl = ClampToInt(b.left, 0, rg.width), br = ClampToInt(b.right, 0, rg.width - bl);
    const int bb = ClampToInt(b.bottom, 0, rg.height), bt = ClampToInt(b.top, 0, rg.height - bb);
    const int sx[4] = {rg.x, rg.x + bl, rg.x + rg.width - br, rg.x + rg.width};
    // Destination rows count upwards while texture rows count downwards, so this list starts at
    // the region's lower edge. For y = 10, height 30, bb = 8 and bt = 6 it holds 40, 32, 16, 10,
    // and row 0 reads the 8 texel rows from 32 to 40.
    const int syTop[4] = {rg.y + rg.height, rg.y + rg.height - bb, rg.y + bt, rg.y};
    float rad = quad.angle * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    // Unturned, the pieces meet on whole pixels: each shared edge is rounded once, so they
    // neither overlap (a translucent tint would show the seam darker) nor leave a gap.
    const bool snap = quad.angle == 0;
    // Gives one piece's two rounded edges on one axis, lower one first. A flip mirrors the span
    // about the centre and swaps its ends to keep that order: centre 50, half 20 and span 0 to 5
    // give 30 to 35, or 65 to 70 when flipped.
    auto span = [](float centre, float half, float from, float to, bool flip) {
        const float a = flip ? centre + half - to : centre - half + from;
        const float b = flip ? centre + half - from : centre - half + to;
        return std::pair{std::round(a), std::round(b)};
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float pw = dx[col + 1] - dx[col], ph = dy[row + 1] - dy[row];
            int sw = sx[col + 1] - sx[col], sh = syTop[row] - syTop[row + 1];
            if (pw <= 0.01f || ph <= 0.01f || sw <= 0 || sh <= 0) continue;
            ScreenQuad piece;
            if (snap) {
                const auto [x0, x1] = span(quad.center.x, w / 2, dx[col], dx[col + 1], quad.flipX);
                const auto [y0, y1] = span(quad.center.y, h / 2, dy[row], dy[row + 1], quad.flipY);
                // Rounding can close a thin piece entirely, as with edges 10.1 and 10.4, which
                // both become 10.
                if (x1 <= x0 || y1 <= y0) continue;
                piece.center = {(x0 + x1) / 2, (y0 + y1) / 2};
                piece.size = {x1 - x0, y1 - y0};
                piece.flipX = quad.flipX;
                piece.flipY = quad.flipY;
                backend.DrawTexture(*sprite.texture, {sx[col], syTop[row + 1], sw, sh}, piece,
                                    tint);
                continue;
            }
            // The piece's centre is measured from the quad's centre and mirrored before it is
            // turned, because the flips act along the quad's own axes. In a quad 100 wide, a left
            // column of 20 has cx = -40, or 40 when flipped.
            float cx = dx[col] + pw / 2 - w / 2, cy = dy[row] + ph / 2 - h / 2;
            if (quad.flipX) cx = -cx;
            if (quad.flipY) cy = -cy;
            piece.center = quad.center + Vec2{cx * c - cy * s, cx * s + cy * c};
            // A hair of overlap hides seams between neighbouring pieces.
            piece.size = {pw + 0.5f, ph + 0.5f};
            piece.angle = quad.angle;
            piece.flipX = quad.flipX;
            piece.flipY = quad.flipY;
            backend.DrawTexture(*sprite.texture, {sx[col], syTop[row + 1], sw, sh}, piece, tint);
        }
    }
}

void DrawText(RenderBackend& backend, const TextPicture& text, const ScreenQuad& quad, Color color,
              Color outlineColor) {
    auto layer = [&](const std::shared_ptr<const Texture>& tex, Color tint) {
        if (tex) backend.DrawTexture(*tex, {0, 0, tex->Width(), tex->Height()}, quad, tint);
    };
    // The outline goes first so that the glyphs cover its inner part. Its alpha is multiplied by
    // the text's, so both fade together: 0.8 at text alpha 0.5 gives 0.4.
    if (text.outline)
        layer(text.outline,
              {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
    layer(text.glyphs, color);
    // White leaves the emoji's own colours unchanged.
    layer(text.colored, {1, 1, 1, color.a});
}

std::shared_ptr<Texture> PictureOfFrame(RenderBackend& canvas, const char* name) {
    std::optional<Image> pixels = canvas.ReadPixels();
    if (!pixels) return nullptr;
    // The frame holds premultiplied pixels, and a picture straight ones: a translucent stroke
    // over opaque pixels leaves alpha 254. Undone with rounding, premultiplying gives each of
    // them back exactly.
    for (Color32& c : pixels->MutablePixels()) {
        // At full alpha, premultiplied and straight values are the same.
        if (c.a == 255) continue;
        // No colour can be recovered from alpha 0, and undoing the multiplication would divide by
        // it.
        if (c.a == 0) {
            c = {};
            continue;
        }
        c.r = StraightChannel(c.r, c.a), c.g = StraightChannel(c.g, c.a);
        c.b = StraightChannel(c.b, c.a);
    }
    auto picture = Texture::Create(std::move(*pixels), name);
    // Nearest filtering takes single texels, so a one to one copy blends nothing in from
    // neighbours.
    picture->SetFilter(FilterMode::Nearest);
    return picture;
}

// Disabling comes before the search for duplicates, so taking a piece again disables it again
// without listing it twice. The layer refuses itself, as it would otherwise be switched off and
// then draw itself.
void StillLayer::Take(Renderer& piece) {
    if (&piece == this) return;
    piece.SetEnabled(false);
    if (std::find(_pieces.begin(), _pieces.end(), ObjectRef<Renderer>(&piece)) == _pieces.end())
        _pieces.emplace_back(&piece);
}

void StillLayer::TakeAll(const std::function<bool(const Renderer&)>& takes) {
    for (Renderer* r : ComponentRegistry<Renderer>::Live())
        if (r != this && takes(*r)) Take(*r);
}

// Resolves the references in the order the pieces were taken. Destroyed renderers are left out of
// the result, though their entries stay in _pieces.
std::vector<Renderer*> StillLayer::Pieces() const {
    std::vector<Renderer*> out;
    for (const ObjectRef<Renderer>& ref : _pieces)
        if (Renderer* r = ref.Get(); r && !r->IsDestroyed()) out.push_back(r);
    return out;
}

void StillLayer::Draw(const RenderContext& ctx) {
    RenderBackend& backend = ctx.Backend();
    const int w = backend.Width(), h = backend.Height();
    const Camera& camera = ctx.GetCamera();
    const Color bg = camera.backgroundColor;
    // The frame's own order: layer, order in layer, farther first, then creation (the order
    // pieces were taken in).
    struct Item {
        Renderer* renderer;
        float depth;
    };
    std::vector<Item> items;
    for (Renderer* r : Pieces())
        if (r->Owner().ActiveInHierarchy())
            items.push_back({r, ctx.Project(r->GetTransform().Position()).z});
    // The sort has to be stable, since pieces equal in layer, order and depth keep the order they
    // were taken in. Between depths 5 and 3 the piece at 5 is drawn first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer)
            return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.depth > b.depth;
    });
    // Addresses serve only as identities in the key. A double holds whole numbers exactly up to
    // 2^53, so addresses below that compare without loss.
    auto address = [](const void* p) {
        return static_cast<double>(reinterpret_cast<uintptr_t>(p));
    };
    std::vector<double> key = {
        static_cast<double>(w), static_cast<double>(h), bg.r, bg.g, bg.b, bg.a};
    // Entries follow the sorted order, so a piece that joins, leaves or changes places with
    // another changes the key.
    for (const Item& it : items) {
        const ScreenFrame f = ctx.Frame(it.renderer->GetTransform());
        key.insert(key.end(), {address(it.renderer), f.origin.x, f.origin.y, f.axisX.x, f.axisX.y,
                               f.axisY.x, f.axisY.y, f.axisZ.x, f.axisZ.y});
        if (auto* s = dynamic_cast<const SpriteRenderer*>(it.renderer))
            key.insert(key.end(),
                       {s->color.r, s->color.g, s->color.b, s->color.a,
                        static_cast<double>(s->sprite.region.x),
                        static_cast<double>(s->sprite.region.y), address(s->sprite.texture.get())});
    }
    if (!_picture || key != _key) {
        _picture.reset();
        // A frame nobody reads is not drawn: the picture waits for one that is.
        if (!backend.FrameDrawn()) return;
        auto canvas = RenderBackend::CreateOffscreen(w, h);
        if (!canvas) return;
        // The same clear and the same draws as the frame's own: the very pixels.
        canvas->BeginFrame(bg);
        // The same camera at the same size makes the pieces project as they would in the frame.
        RenderContext inner(*canvas, camera);
        for (const Item& it : items)
            it.renderer->Draw(inner);
        _picture = PictureOfFrame(*canvas, "still layer");
        if (!_picture) return;
        // The key is stored only once the picture exists, so it describes the picture held.
        _key = std::move(key);
        ++_bakes;
    }
    ScreenQuad quad;
    quad.center = {w * 0.5f, h * 0.5f};
    quad.size = {static_cast<float>(w), static_cast<float>(h)};
    backend.DrawTexture(*_picture, {0, 0, w, h}, quad, Color::White());
}

// Without pieces this is an empty box at the layer's own position. Pieces on inactive objects
// count here, although Draw leaves them out.
Bounds StillLayer::WorldBounds() const {
    const std::vector<Renderer*> pieces = Pieces();
    if (pieces.empty()) return {GetTransform().Position(), {}};
    // Starting from a real piece keeps the world origin from being drawn into the bounds.
    Bounds b = pieces.front()->WorldBounds();
    for (Renderer* r : pieces) {
        const Bounds p = r->WorldBounds();
        b.Encapsulate(p.Min());
        b.Encapsulate(p.Max());
    }
    return b;
}

} // namespace engine
