/*
 * Draws a sprite component, and answers where it lies in the world and whether a mask covers a
 * point. Draw turns the transform into a screen frame and the sprite into a local rect, then goes
 * one of three ways: masked, sliced with borders, or a plain region. The masked way maps screen
 * pixels back to sprite and mask coordinates, writes those that pass into a picture of the screen
 * box, and draws that. The picture and the key of numbers it was made from are kept between draws,
 * so an unchanged key skips the pixel loop.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderInternal.h"

namespace engine {
namespace {

using render_internal::DrawRegionInFrame;
using render_internal::SampleBilinear;

Rect LocalRect(const SpriteRenderer& r) {
    Rect lb = r.sprite.LocalBounds();
    if (r.drawMode == SpriteDrawMode::Sliced)
        lb = {-r.sprite.pivot.x * r.size.x, -r.sprite.pivot.y * r.size.y, r.size.x, r.size.y};
    // Mirrors the rect about the pivot, not its own middle: x -2 and width 10 span -2..8, and
    // flipped give x -8, spanning -8..2. DrawMasked mirrors the pixels inside separately.
    if (r.flipX) lb.x = -(lb.x + lb.width);
    if (r.flipY) lb.y = -(lb.y + lb.height);
    return lb;
}

// Inverse of a 2x2 frame: screen point -> local coordinates.
struct InverseFrame {
    Vec2 origin;
    float a, b, c, d; // rows of the inverse matrix
    bool ok = false;
    explicit InverseFrame(const ScreenFrame& f) : origin(f.origin) {
        float det = Vec2::Cross(f.axisX, f.axisY);
        // A frame squashed to a line has no inverse: ok stays false and a..d stay unset, so test
        // ok before calling Local.
        if (std::fabs(det) < 1e-9f) return;
        a = f.axisY.y / det, b = -f.axisY.x / det;
        c = -f.axisX.y / det, d = f.axisX.x / det;
        ok = true;
    }
    Vec2 Local(Vec2 screen) const {
        Vec2 p = screen - origin;
        return {a * p.x + b * p.y, c * p.x + d * p.y};
    }
};

// One mask readied for a single draw, so its inverse and rect are worked out once rather than per
// pixel.
struct MaskView {
    const SpriteMask* mask;
    InverseFrame inverse;
    Rect local;
};

} // namespace

bool SpriteMask::Covers(Vec3 world) const {
    if (!sprite.IsValid() || !IsActiveAndEnabled()) return false;
    // From world to the mask's local space, then to a fraction of its rect, then to a texel. v
    // grows upwards while texture rows count from the top, hence 1 - v below.
    Vec3 local = GetTransform().InverseTransformPoint(world);
    Rect lb = sprite.LocalBounds();
    float u = (local.x - lb.x) / lb.width, v = (local.y - lb.y) / lb.height;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    int px = sprite.region.x + static_cast<int>(u * sprite.region.width);
    int py = sprite.region.y + static_cast<int>((1 - v) * sprite.region.height);
    // Strictly above the cutoff: at 0.5, alpha 127 (0.498) does not cover and 128 (0.502) does.
    return sprite.texture->Pixels().At(px, py).a / 255.f > alphaCutoff;
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    // Sliced has a size even without a valid sprite; otherwise the rect is empty and the bounds
    // shrink to the transform's position.
    Rect lb = sprite.IsValid() || drawMode == SpriteDrawMode::Sliced ? LocalRect(*this) : Rect{};
    Bounds b{t.TransformPoint({lb.x, lb.y, 0}), {}};
    b.Encapsulate(t.TransformPoint({lb.x + lb.width, lb.y, 0}));
    b.Encapsulate(t.TransformPoint({lb.x, lb.y + lb.height, 0}));
    b.Encapsulate(t.TransformPoint({lb.x + lb.width, lb.y + lb.height, 0}));
    return b;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    if (!sprite.IsValid() || color.a <= 0) return;
    ScreenFrame frame = ctx.Frame(GetTransform());
    Rect local = LocalRect(*this);
    if (maskInteraction != SpriteMaskInteraction::None) {
        DrawMasked(ctx, frame, local);
        return;
    }
    if (drawMode == SpriteDrawMode::Sliced && !sprite.border.IsZero()) {
        ScreenQuad quad;
        if (!render_internal::QuadInFrame(frame, local, quad)) return;
        // Screen pixels per texture pixel: an axisX 200 pixels long at 100 pixels per unit gives
        // 2.
        float scale = frame.axisX.Length() / sprite.pixelsPerUnit;
        DrawSliced(ctx.Backend(), sprite, quad, color, scale);
        return;
    }
    DrawRegionInFrame(ctx.Backend(), *sprite.texture, sprite.region, frame, local, color, flipX,
                      flipY);
}

void SpriteRenderer::DrawMasked(const RenderContext& ctx, const ScreenFrame& frame, Rect local) {
    RenderBackend& backend = ctx.Backend();
    // The sprite's screen box, clipped to the screen.
    Vec2 corners[4] = {frame.At(local.x, local.y), frame.At(local.x + local.width, local.y),
                       frame.At(local.x, local.y + local.height),
                       frame.At(local.x + local.width, local.y + local.height)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    using render_internal::ClampToInt;
    // Rounded outwards so partly touched pixels stay in: 10.3..20.2 becomes 10..21, 11 columns.
    // Clamping to the screen also bounds the picture's size.
    int x0 = ClampToInt(std::floor(minX), 0, backend.Width());
    int y0 = ClampToInt(std::floor(minY), 0, backend.Height());
    int x1 = ClampToInt(std::ceil(maxX), 0, backend.Width());
    int y1 = ClampToInt(std::ceil(maxY), 0, backend.Height());
    if (x1 <= x0 || y1 <= y0) return;
    InverseFrame inv(frame);
    if (!inv.ok) return;

    std::vector<MaskView> masks;
    // The colour stays out of the key because it is applied when the finished picture is drawn, so
    // a fade composes nothing again. The id is kept as a double, which holds whole numbers exactly
    // far beyond a float's 2^24.
    std::vector<double> key = {static_cast<double>(sprite.texture->Id()),
                               static_cast<float>(sprite.texture->Version()),
                               static_cast<float>(sprite.region.x),
                               static_cast<float>(sprite.region.y),
                               static_cast<float>(sprite.region.width),
                               static_cast<float>(sprite.region.height),
                               frame.origin.x,
                               frame.origin.y,
                               frame.axisX.x,
                               frame.axisX.y,
                               frame.axisY.x,
                               frame.axisY.y,
                               local.x,
                               local.y,
                               local.width,
                               local.height,
                               static_cast<float>(maskInteraction),
                               static_cast<float>(flipX),
                               static_cast<float>(flipY)};
    // With no masks listed, VisibleInsideMask shows nothing and the other mode shows the whole
    // sprite.
    if (Engine::HasCurrent()) {
        for (SpriteMask* m : ComponentRegistry<SpriteMask>::Live()) {
            if (!m->sprite.IsValid()) continue;
            ScreenFrame mf = ctx.Frame(m->GetTransform());
            MaskView view{m, InverseFrame(mf), m->sprite.LocalBounds()};
            if (!view.inverse.ok) continue;
            masks.push_back(view);
            // Nine numbers per mask after the sprite's 19, so two masks make 37 and adding or
            // removing one changes the key's length.
            key.insert(key.end(),
                       {static_cast<double>(m->sprite.texture->Id()),
                        static_cast<float>(m->sprite.texture->Version()), mf.origin.x, mf.origin.y,
                        mf.axisX.x, mf.axisX.y, mf.axisY.x, mf.axisY.y, m->alphaCutoff});
        }
    }
    if (!_masked || key != _maskedKey) {
        const Image& src = sprite.texture->Pixels();
        const RectInt& rg = sprite.region;
        Image out(x1 - x0, y1 - y0);
        const bool inside = maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
        for (int sy = y0; sy < y1; ++sy) {
            // Screen rows count from the bottom, image rows from the top: with y0 5 and y1 8, sy 5
            // writes row 2.
            Color32* row = out.Row(y1 - 1 - sy);
            for (int sx = x0; sx < x1; ++sx) {
                Vec2 screen{sx + 0.5f, sy + 0.5f};
                Vec2 lp = inv.Local(screen);
                float u = (lp.x - local.x) / local.width, v = (lp.y - local.y) / local.height;
                // The box of a rotated sprite has corners outside the sprite itself.
                if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                if (flipX) u = 1 - u;
                if (flipY) v = 1 - v;
                bool covered = false;
                // Masks add up: one covering mask is enough, so the search stops at the first.
                for (const MaskView& mv : masks) {
                    Vec2 ml = mv.inverse.Local(screen);
                    float mu = (ml.x - mv.local.x) / mv.local.width;
                    float mvv = (ml.y - mv.local.y) / mv.local.height;
                    if (mu < 0 || mu >= 1 || mvv < 0 || mvv >= 1) continue;
                    const Sprite& ms = mv.mask->sprite;
                    int px = ms.region.x + static_cast<int>(mu * ms.region.width);
                    int py = ms.region.y + static_cast<int>((1 - mvv) * ms.region.height);
                    if (ms.texture->Pixels().At(px, py).a / 255.f > mv.mask->alphaCutoff) {
                        covered = true;
                        break;
                    }
                }
                // Inside mode keeps covered pixels, the other mode uncovered ones.
                if (covered != inside) continue;
                Color c = SampleBilinear(src, rg.x + u * rg.width, rg.y + (1 - v) * rg.height);
                row[sx - x0] = Color32::From(c);
            }
        }
        if (_masked)
            _masked->SetPixels(std::move(out));
        else
            _masked = Texture::Create(std::move(out), "masked sprite");
        // Moved only after the last use of key; from here it describes the pixels in _masked.
        _maskedKey = std::move(key);
    }
    // The quad matches the picture's size, one texel per screen pixel: 10..21 gives centre 15.5
    // and width 11.
    ScreenQuad quad{{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f},
                    {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)}};
    backend.DrawTexture(*_masked, {0, 0, x1 - x0, y1 - y0}, quad, color);
}

} // namespace engine
