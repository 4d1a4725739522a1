/*
 * Renders a string to a picture at screen resolution and draws it inside the element. DrawGraphic
 * asks Layout for the picture and its place; Layout picks the font size with EffectiveFontSize,
 * builds the pixel style with StyleFor and aligns the result in the rectangle. Styles and pictures
 * are in screen pixels, rectangles in canvas units, and the scale converts between them. The
 * shadow is drawn first, then the text with its outline.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Draw.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine::ui {
namespace {
// Rounds to whole pixels but never to 0, so a tiny font, stroke or wrap width still counts as one
// pixel.
int Px(float units, float scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}
} // namespace

TextStyle Text::StyleFor(int size, float scale) const {
    TextStyle st;
    st.size = Px(static_cast<float>(size), scale);
    st.bold = bold;
    // The alignment values run row by row, three to a row: MiddleRight is 5, so column 2 here and
    // row 1 in Layout.
    int column = static_cast<int>(alignment) % 3;
    st.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        st.wrapWidth = Px(GetRectTransform().GetRect().width, scale);
    st.lineSpacing = lineSpacing;
    if (auto* o = UIParts::OutlineOn(Owner()); o && o->Enabled())
        st.outline =
            Px(std::max(std::fabs(o->effectDistance.x), std::fabs(o->effectDistance.y)), scale);
    return st;
}

int Text::EffectiveFontSize(float scale) const {
    if (!resizeTextForBestFit || text.empty()) return fontSize;
    Rect r = GetRectTransform().GetRect();
    Vec2 box{r.width, r.height};
    // Measuring is not free: the result is kept until something it depends on changes.
    std::string key = text + '\x1f' + std::to_string(resizeTextMinSize) + ',' +
                      std::to_string(resizeTextMaxSize) + ',' + (bold ? "b" : "r") + ',' +
                      std::to_string(lineSpacing) + ',' + std::to_string(int(horizontalOverflow));
    if (_fitSize > 0 && _fitKey == key && _fitBox == box && _fitScale == scale) return _fitSize;
    // The lower bound is at least 1, so a stored size of 0 can mean that nothing has been fitted
    // yet.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    int best = lo;
    // Binary search that relies on smaller sizes fitting whenever a larger one does. From 10 to 60
    // it tries 35, then 48 if that fits or 22 if not. When nothing fits, the minimum size is used.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        Vec2 m = TextRenderer::Measure(text, StyleFor(mid, scale));
        // Half a pixel of slack covers the rounding in Px: a box 100.6 pixels wide wraps at 101,
        // which must still pass.
        if (m.x <= box.x * scale + 0.5f && m.y <= box.y * scale + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    _fitKey = key;
    _fitBox = box;
    _fitScale = scale;
    _fitSize = best;
    return best;
}

TextLayout Text::Layout(float scale) const {
    TextLayout out;
    out.scale = scale > 0 ? scale : 1;
    Rect r = GetRectTransform().GetRect();
    out.style = StyleFor(EffectiveFontSize(out.scale), out.scale);
    out.picture = TextRenderer::Get(text, out.style);
    float w = out.picture ? out.picture->width / out.scale : 0;
    float h = out.picture ? out.picture->height / out.scale : 0;
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
    // y points up, so the top row subtracts the height from the upper edge. A picture larger than
    // the rectangle sticks out on the side away from its alignment, or on both sides when centred.
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    out.local = {x, y, w, h};
    return out;
}

Vec2 Text::PreferredSize(float scale) const {
    if (scale <= 0) scale = 1;
    Vec2 m = TextRenderer::Measure(text, StyleFor(EffectiveFontSize(scale), scale));
    return m / scale;
}

void Text::DrawGraphic(const UIDrawContext& ctx, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    // Leaves before Layout, so an invisible label costs no measuring or rendering.
    if (text.empty() || c.a <= 0) return;
    TextLayout layout = Layout(ctx.scale);
    if (!layout.picture || layout.picture->width <= 0) return;
    ScreenQuad quad = QuadFromCorners(ScreenCorners(ctx, layout.local));
    // An unturned, unscaled label lands on whole pixels so it stays crisp.
    float pw = static_cast<float>(layout.picture->width);
    float ph = static_cast<float>(layout.picture->height);
    if (std::fabs(quad.angle) < 0.01f && std::fabs(quad.size.x - pw) < 0.01f &&
        std::fabs(quad.size.y - ph) < 0.01f && !quad.flipY) {
        // Rounds the corner, not the centre, because an odd size has its centre on a half pixel:
        // 101 wide at centre 50.7 has its left edge at 0.2, which snaps to 0 and gives centre
        // 50.5.
        Vec2 lowerLeft{std::round(quad.center.x - pw / 2), std::round(quad.center.y - ph / 2)};
        quad.center = lowerLeft + Vec2{pw / 2, ph / 2};
        quad.size = {pw, ph};
    }
    Color outline = Color::Clear();
    if (auto* o = UIParts::OutlineOn(Owner()); o && o->Enabled()) {
        outline = o->ColorFor(c.a);
        // Without the graphic's alpha the effect must still fade with its group.
        if (!o->useGraphicAlpha) outline.a *= groupAlpha;
    }
    auto oldClip = ctx.backend.Clip();
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // The clip is the upright box around the four corners, so a turned element clips to its
        // bounds. It is intersected with the clip already set, and becomes empty if they do not
        // overlap.
        auto corners = ScreenCorners(ctx, GetRectTransform().GetRect());
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (Vec2 p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        Rect clip{x0, y0, x1 - x0, y1 - y0};
        if (oldClip) {
            float cx0 = std::max(clip.x, oldClip->x), cy0 = std::max(clip.y, oldClip->y);
            float cx1 = std::min(clip.x + clip.width, oldClip->x + oldClip->width);
            float cy1 = std::min(clip.y + clip.height, oldClip->y + oldClip->height);
            clip = {cx0, cy0, std::max(0.f, cx1 - cx0), std::max(0.f, cy1 - cy0)};
        }
        ctx.backend.SetClip(clip);
    }
    if (auto* sh = UIParts::ShadowOn(Owner()); sh && sh->Enabled()) {
        Color sc = sh->ColorFor(c.a);
        if (!sh->useGraphicAlpha) sc.a *= groupAlpha;
        const Transform& t = GetTransform();
        Vec2 d = sh->effectDistance;
        ScreenQuad sq = quad;
        // Subtracting the transformed origin leaves only the offset, which therefore follows the
        // element's rotation and scale.
        sq.center += ctx.ToScreen(t.TransformPoint({d.x, d.y, 0})) -
                     ctx.ToScreen(t.TransformPoint({0, 0, 0}));
        // An outlined text casts its stroke in the shadow colour too.
        Color so{sc.r, sc.g, sc.b, outline.a > 0 ? sc.a : 0};
        if (sc.a > 0) DrawText(ctx.backend, *layout.picture, sq, sc, so);
    }
    DrawText(ctx.backend, *layout.picture, quad, c, outline);
    if (verticalOverflow == VerticalWrapMode::Truncate) ctx.backend.SetClip(oldClip);
}

} // namespace engine::ui
