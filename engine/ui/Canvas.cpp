/*
 * Sizes and places root canvases for the screen or a camera, and draws each canvas layer by
 * walking its object tree. A nested canvas takes scale, screen area and camera from its outermost
 * canvas, and its sorting order too unless a canvas on the way overrides it. DrawLayer() refreshes
 * the root before it draws, so changes of screen, scaler or camera are picked up then.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Blending in log space keeps the result between the two ratios in a fair way: half way
    // between twice and half as large is 1, not 1.25.
    float logW = std::log2(screen.x / referenceResolution.x);
    // With a reference of 1000 x 1000 and a screen of 2000 x 500, logW is 1 and logH is -1. A
    // match of 0 gives 2, 0.5 gives 1 and 1 gives 0.5.
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Picks the axis with the smaller ratio, so the whole reference area fits. For a reference of
    // 1000 x 500 and a screen of 1800 x 600, the aspect 3 exceeds 2, so height is matched: the
    // factor is 1.2, not 1.8.
    if (matchTighterAxis)
        m = screen.x / screen.y > referenceResolution.x / referenceResolution.y ? 1.f : 0.f;
    return std::exp2(logW + (logH - logW) * m);
}

void Canvas::Awake() {
    RectTransform::Of(Owner());
    UpdateRoot();
}

// The search starts at the object itself, so callers that want an enclosing canvas pass the
// parent.
Canvas* Canvas::Find(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->Parent())
        if (auto* c = UIParts::CanvasOn(*o)) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    SceneObject* p = Owner().Parent();
    return !p || !Find(*p);
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // Walks all the way up and keeps the last canvas found, which is the outermost and not the
    // nearest.
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (auto* c = UIParts::CanvasOn(*p)) root = c;
    return *root;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

bool Canvas::DrawsOwnLayer() const {
    return IsRootCanvas() || overrideSorting;
}

// A canvas without its own layer takes the order of the nearest one above that has one: nested
// under a root of order 5, it reports 5 whatever its own sortingOrder says.
int Canvas::EffectiveSortingOrder() const {
    if (DrawsOwnLayer()) return sortingOrder;
    SceneObject* p = Owner().Parent();
    Canvas* c = p ? Find(*p) : nullptr;
    return c ? c->EffectiveSortingOrder() : sortingOrder;
}

// Null means that world coordinates equal screen pixels, which is also the fallback when the
// camera is missing or inactive.
Camera* Canvas::EffectiveCamera() const {
    const Canvas& root = RootCanvas();
    if (root.renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root.worldCamera.Get();
    return cam && cam->IsActiveAndEnabled() ? cam : nullptr;
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = camera;
    if (camera) renderMode = RenderMode::ScreenSpaceCamera;
    UpdateRoot();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    auto* scaler = UIParts::Scaler(root.Owner());
    if (!scaler || !scaler->Enabled()) return 1;
    const Rect area = root.ScreenArea();
    return scaler->ComputeScaleFactor({area.width, area.height});
}

Rect Canvas::ScreenArea() const {
    const Canvas& root = RootCanvas();
    if (root.avoidReservedBottom) return ScreenAboveReserved();
    const Vec2 screen = ScreenSize();
    return {0, 0, screen.x, screen.y};
}

Vec2 Canvas::ScreenSize() {
    return Camera::ScreenSize();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    if (Camera* cam = EffectiveCamera())
        return cam->ScreenToWorldPoint({screen.x, screen.y, RootCanvas().planeDistance});
    return {screen.x, screen.y, 0};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (Camera* cam = EffectiveCamera()) {
        Vec3 p = cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    return {world.x, world.y};
}

void Canvas::UpdateRoot() {
    if (!IsRootCanvas()) {
        RootCanvas().UpdateRoot();
        return;
    }
    const Vec2 screen = ScreenSize();
    const Rect area = ScreenArea();
    float s = ScaleFactor();
    RectTransform& rt = RectTransform::Of(Owner());
    // The size is in canvas units: an area of 1920 x 1080 at factor 1.5 gives 1280 x 720. It is
    // written only when something differs, since this runs on every draw.
    Vec2 size = Vec2{area.width, area.height} / s;
    if (!(rt.SizeDelta() == size) || !(rt.AnchorMin() == Vec2{}) || !(rt.AnchorMax() == Vec2{}))
        rt.Place({0, 0}, rt.AnchoredPosition(), size);
    if (!(rt.Pivot() == Vec2{0.5f, 0.5f})) rt.SetPivot({0.5f, 0.5f});

    Transform& t = GetTransform();
    Vec3 position{area.x + area.width / 2, area.y + area.height / 2, 0};
    Quat rotation = Quat::Identity();
    float worldScale = s;
    if (Camera* cam = EffectiveCamera()) {
        const Transform& ct = cam->GetTransform();
        position = ct.Position() + ct.Forward() * planeDistance;
        rotation = ct.Rotation();
        float ppu = cam->PixelsPerUnit();
        // Converts canvas units to world units: factor 2 at 100 pixels per unit gives 0.02.
        worldScale = ppu > 0 ? s / ppu : s;
        // Off the view's centre by as much as the area's centre is off the screen's.
        const float rise = area.y + area.height / 2 - screen.y / 2;
        // For a screen 1000 high and an area from 100 to 1000, the centre is at 550, so rise is 50
        // pixels, or 0.5 world units at 100 pixels per unit.
        if (rise != 0 && ppu > 0) position = position + ct.Up() * (rise / ppu);
    }
    t.SetPosition(position);
    t.SetRotation(rotation);
    Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3::One();
    // Divides the parent's scale out so that the world scale comes to worldScale: 0.02 under a
    // parent scaled by 2 needs 0.01. A parent scale near zero is ignored to avoid dividing by it.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    t.SetLocalScale({div(worldScale, parentScale.x), div(worldScale, parentScale.y),
                     div(worldScale, parentScale.z)});
}

namespace {
// Draws an object's own graphics before its children, and children in order, so later ones land on
// top. isCanvasRoot is true only for the object the layer starts from, which would otherwise skip
// itself as a separate layer.
void DrawNode(const UIDrawContext& ctx, SceneObject& obj, float alpha, bool isCanvasRoot) {
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return;
    const UIParts::Parts* parts = UIParts::Of(obj);
    if (!isCanvasRoot) {
        if (auto* c = UIParts::First<Canvas>(parts); c && c->Enabled() && c->DrawsOwnLayer())
            return; // drawn as its own layer
    }
    if (auto* g = UIParts::First<CanvasGroup>(parts); g && g->Enabled())
        alpha = (g->ignoreParentGroups ? 1 : alpha) * std::clamp(g->alpha, 0.f, 1.f);
    if (alpha <= 0) return; // nothing below can show
    if (auto* rt = UIParts::First<RectTransform>(parts)) rt->Sync();
    // By index: a graphic drawn may add a piece to its object (the list only grows meanwhile).
    for (size_t i = 0; parts && i < parts->size(); ++i) {
        if ((*parts)[i].kind != UIParts::Kind::Graphic) continue;
        auto* gr = static_cast<Graphic*>((*parts)[i].piece);
        if (gr->Enabled() && !gr->IsDestroyed()) gr->DrawGraphic(ctx, alpha);
    }
    const auto& children = obj.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        DrawNode(ctx, children[i]->Owner(), alpha, false);
}
} // namespace

void Canvas::DrawLayer(RenderBackend& backend) {
    // A nested canvas without its own layer is drawn by the walk of the layer around it; drawing
    // it here too would paint it twice.
    if (!DrawsOwnLayer()) return;
    UpdateRoot();
    float alpha = 1;
    // The walk starts at this canvas and does not meet the groups above it, so their opacity is
    // fetched first.
    if (SceneObject* p = Owner().Parent()) alpha = CanvasGroup::AlphaOf(*p);
    UIDrawContext ctx{backend, *this, ScaleFactor()};
    DrawNode(ctx, Owner(), alpha, true);
}

} // namespace engine::ui
