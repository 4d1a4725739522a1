/*
 * Draws a sprite or a flat colour over a UI rectangle, whole, nine-sliced or partly filled.
 * DrawGraphic settles the colour and the rectangle once, then sends them through DrawPlain or
 * DrawFilled for the shadow, the four outline copies and last the image itself, so that the image
 * covers its effects. Each of those passes differs only in colour and offset. Partial fills build
 * their own triangles, while empty fills draw nothing and full ones go back to DrawPlain.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Draw.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine::ui {
namespace {
// A point of the unit square [-1, 1]^2 on its border, in the direction of `deg`.
Vec2 SquareBorder(float deg) {
    float a = deg * kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the point from the circle out to the square: 45
    // degrees gives (0.71, 0.71), m is 0.71 and the result is (1, 1).
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

// The swept part of the square as a fan around its centre (first point the centre), or
// the whole square for a full sweep.
std::vector<Vec2> RadialFan(int origin, float amount, bool clockwise) {
    static const float kStart[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    float a0 = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360 * amount;
    float dir = clockwise ? -1.f : 1.f;
    std::vector<float> steps = {0};
    for (int k = 0; k < 4; ++k) {
        float corner = 45 + 90.f * k;
        // Angle from the start to this corner along the sweep; adding 720 keeps fmod's argument
        // positive. Corners inside the sweep must join the fan, or a triangle would cut them off.
        // From the bottom, clockwise, with amount 0.25, the steps become 0, 45 and 90.
        float t = std::fmod((corner - a0) * dir + 720.f, 360.f);
        if (t > 0 && t < sweep) steps.push_back(t);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    std::vector<Vec2> fan = {{0, 0}};
    for (float t : steps)
        fan.push_back(SquareBorder(a0 + dir * t));
    return fan;
}
} // namespace

ImageType Image::EffectiveType() const {
    if (type == ImageType::Simple && autoSlice && sprite.IsValid() && !sprite.border.IsZero())
        return ImageType::Sliced;
    return type;
}

Vec2 Image::NativeSize() const {
    if (!sprite.IsValid()) return {100, 100};
    // A 64x32 sprite at 50 pixels per unit gets k = 2 and a size of 128x64. Without a positive
    // pixelsPerUnit, one pixel counts as one unit.
    float k = sprite.pixelsPerUnit > 0 ? 100.f / sprite.pixelsPerUnit : 1.f;
    return {sprite.region.width * k, sprite.region.height * k};
}

void Image::SetNativeSize() {
    RectTransform& rt = GetRectTransform();
    Vec2 n = NativeSize();
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, n.x);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, n.y);
}

Rect Image::DrawRect() const {
    const RectTransform& rt = GetRectTransform();
    Rect r = rt.GetRect();
    if (!preserveAspect || !sprite.IsValid() || EffectiveType() == ImageType::Sliced) return r;
    float spriteAspect = float(sprite.region.width) / float(sprite.region.height);
    if (r.height <= 0 || r.width <= 0) return r;
    Vec2 pivot = rt.Pivot();
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        // The spare width is split by the pivot, so the pivot point stays where it was: a square
        // sprite in a 200x100 rectangle with pivot.x 0.5 gets w = 100 and moves right by 50.
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::DrawPlain(const UIDrawContext& ctx, const Rect& rect, Color c, Vec2 offset) {
    Rect r{rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
    auto corners = ScreenCorners(ctx, r);
    ScreenQuad quad = QuadFromCorners(corners);
    if (quad.size.x <= 0 || quad.size.y <= 0) return;
    if (!sprite.IsValid()) {
        DrawSprite(ctx.backend, Pictures::White(), quad, c);
        return;
    }
    if (EffectiveType() == ImageType::Sliced) {
        const SpriteBorder& b = sprite.border;
        Vec2 px = CornerScale(corners, {r.width, r.height});
        float k = (sprite.pixelsPerUnit > 0 ? 100.f / sprite.pixelsPerUnit : 1.f) * borderScale;
        float scale = k * std::min(px.x, px.y);
        // Corners never overlap on a rectangle smaller than the border.
        if (b.left + b.right > 0) scale = std::min(scale, quad.size.x / (b.left + b.right));
        // Top and bottom borders of 40 together on a quad 20 high hold the scale to 0.5, where
        // they just meet. One scale serves both axes, which keeps the corners in proportion.
        if (b.top + b.bottom > 0) scale = std::min(scale, quad.size.y / (b.top + b.bottom));
        DrawSliced(ctx.backend, sprite, quad, c, scale);
        return;
    }
    DrawSprite(ctx.backend, sprite, quad, c);
}

void Image::DrawFilled(const UIDrawContext& ctx, const Rect& rect, Color c, Vec2 offset) {
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    Rect r{rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
    if (amount >= 1) {
        // Takes the unshifted rect, since DrawPlain adds the offset itself.
        DrawPlain(ctx, rect, c, offset);
        return;
    }
    const Sprite& sp = sprite.IsValid() ? sprite : Pictures::White();
    const Texture& tex = *sp.texture;
    float tw = float(std::max(tex.Width(), 1)), th = float(std::max(tex.Height(), 1));
    float u0 = sp.region.x / tw, u1 = (sp.region.x + sp.region.width) / tw;
    // Texture v grows downward but the rectangle's y grows upward, so vertex() maps fy = 0 to
    // vBottom. Position and texture use the same fractions, so a partial fill crops the picture
    // instead of squeezing it.
    float vTop = sp.region.y / th, vBottom = (sp.region.y + sp.region.height) / th;
    const Transform& t = GetTransform();
    // (fx, fy) in 0..1 over the rectangle, y up.
    auto vertex = [&](float fx, float fy) {
        Vec3 local{r.x + fx * r.width, r.y + fy * r.height, 0};
        return Vertex{ctx.ToScreen(t.TransformPoint(local)),
                      c,
                      {u0 + fx * (u1 - u0), vBottom + fy * (vTop - vBottom)}};
    };
    std::vector<Vertex> v;
    std::vector<int> idx;
    if (fillMethod == FillMethod::Radial360) {
        auto fan = RadialFan(fillOrigin, amount, fillClockwise);
        for (Vec2 p : fan)
            v.push_back(vertex((p.x + 1) / 2, (p.y + 1) / 2));
        // The triangles all share vertex 0, the centre, so n fan points give n - 2 triangles.
        for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
            idx.insert(idx.end(), {0, i, i + 1});
    } else {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        // Only one edge moves: amount 0.3 from the right gives x0 = 0.7 and x1 = 1, from the left
        // x0 = 0 and x1 = 0.3.
        bool fromEnd = fillOrigin == 1;
        if (fillMethod == FillMethod::Horizontal)
            (fromEnd ? x0 : x1) = fromEnd ? 1 - amount : amount;
        else
            (fromEnd ? y0 : y1) = fromEnd ? 1 - amount : amount;
        v = {vertex(x0, y0), vertex(x0, y1), vertex(x1, y1), vertex(x1, y0)};
        idx = {0, 1, 2, 0, 2, 3};
    }
    ctx.backend.DrawGeometry(&tex, v, idx);
}

void Image::DrawGraphic(const UIDrawContext& ctx, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    // An invisible image drops its shadow and outline too, even those that do not use its alpha.
    if (c.a <= 0) return;
    Rect r = DrawRect();
    bool filled = EffectiveType() == ImageType::Filled;
    if (auto* sh = UIParts::ShadowOn(Owner()); sh && sh->Enabled()) {
        Color sc = sh->ColorFor(c.a);
        // c.a already contains groupAlpha, so it is multiplied in only for a shadow that does not
        // follow the graphic's alpha; such a shadow would otherwise ignore the group's fade.
        if (!sh->useGraphicAlpha) sc.a *= groupAlpha;
        if (sc.a > 0) {
            if (filled)
                DrawFilled(ctx, r, sc, sh->effectDistance);
            else
                DrawPlain(ctx, r, sc, sh->effectDistance);
        }
    }
    if (auto* o = UIParts::OutlineOn(Owner()); o && o->Enabled()) {
        Color oc = o->ColorFor(c.a);
        if (!o->useGraphicAlpha) oc.a *= groupAlpha;
        Vec2 d = o->effectDistance;
        if (oc.a > 0) {
            for (Vec2 off : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
                if (filled)
                    DrawFilled(ctx, r, oc, off);
                else
                    DrawPlain(ctx, r, oc, off);
            }
        }
    }
    if (filled)
        DrawFilled(ctx, r, c, {});
    else
        DrawPlain(ctx, r, c, {});
}

} // namespace engine::ui
