/*
 * Shared work of drawn UI elements: it mixes the final colour, tests whether a screen point hits
 * the element and turns local rectangles into screen corners. Hit testing goes from screen to
 * world to local space and drawing goes the other way, with the canvas doing the screen step in
 * both.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vec2 UIDrawContext::ToScreen(Vec3 world) const {
    return canvas.WorldToScreen(world);
}

void Graphic::Awake() {
    RectTransform::Of(Owner());
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(Owner());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Find(Owner());
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * _tint;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vec2 screen, const Canvas& canvas) const {
    const RectTransform& rt = GetRectTransform();
    // Has to run before the scale and the inverse transform are read below.
    rt.SyncChain();
    const Transform& t = GetTransform();
    Vec3 s = t.LossyScale();
    // A collapsed element (a popup scaled to nothing) covers no point.
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;
    Vec3 local = t.InverseTransformPoint(canvas.ScreenToWorld(screen));
    Rect r = rt.GetRect();
    // Both edges count as inside, so a point on the border shared by two touching elements hits
    // both.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y &&
           local.y <= r.y + r.height;
}

std::array<Vec2, 4> Graphic::ScreenCorners(const UIDrawContext& ctx, const Rect& r) const {
    const Transform& t = GetTransform();
    return {ctx.ToScreen(t.TransformPoint({r.x, r.y, 0})),
            ctx.ToScreen(t.TransformPoint({r.x, r.y + r.height, 0})),
            ctx.ToScreen(t.TransformPoint({r.x + r.width, r.y + r.height, 0})),
            ctx.ToScreen(t.TransformPoint({r.x + r.width, r.y, 0}))};
}

} // namespace engine::ui
