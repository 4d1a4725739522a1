/*
 * Converts points between world, viewport and screen space for an orthographic camera, and picks
 * cameras from the engine's registry. Viewport space is the middle step: the world-screen
 * conversions chain through it in both directions. The view is rebuilt from the transform and the
 * screen size at each call, so a moved camera or a resized screen takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// The axes are the camera's own directions in world space, and the half sizes are in world units.
struct View {
    Vec3 position, right, up, forward;
    float halfWidth, halfHeight;
    Vec2 screen;
};

View MakeView(const Camera& cam) {
    const Transform& t = cam.GetTransform();
    Quat q = t.Rotation();
    View v;
    v.position = t.Position();
    v.right = q * Vec3{1, 0, 0};
    v.up = q * Vec3{0, 1, 0};
    v.forward = q * Vec3{0, 0, 1};
    v.screen = Camera::ScreenSize();
    v.halfHeight = cam.orthographicSize;
    v.halfWidth = cam.orthographicSize * cam.Aspect();
    return v;
}

} // namespace

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto cams = AllByDepth();
    // The list is already in depth order, so among several tagged cameras the one with the lowest
    // depth wins.
    for (Camera* c : cams)
        if (c->Owner().CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::AllByDepth() {
    if (!Engine::HasCurrent()) return {};
    auto cams = ComponentRegistry<Camera>::Live();
    // Live returns creation order, and the stable sort keeps it for cameras of equal depth.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

Vec2 Camera::ScreenSize() {
    if (auto* rs = RenderSystem::Current())
        return {static_cast<float>(rs->ScreenWidth()), static_cast<float>(rs->ScreenHeight())};
    return {static_cast<float>(AppInfo::ScreenWidth()),
            static_cast<float>(AppInfo::ScreenHeight())};
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.f;
}

float Camera::PixelsPerUnit() const {
    Vec2 s = ScreenSize();
    // A screen 1080 pixels high with a size of 5 shows 10 units, which gives 108 pixels per unit.
    return orthographicSize > 0 ? s.y / (2 * orthographicSize) : 1.f;
}

Vec2 Camera::VisibleSize() const {
    return {2 * orthographicSize * Aspect(), 2 * orthographicSize};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    View v = MakeView(*this);
    Vec3 d = world - v.position;
    // Dot products measure the offset along each camera axis. There is no perspective division, so
    // distance does not change x or y.
    float lx = Vec3::Dot(d, v.right), ly = Vec3::Dot(d, v.up), lz = Vec3::Dot(d, v.forward);
    // A size of zero or less is replaced by 1 to keep the division valid. With a half width of 10,
    // a point 5 units to the right lands at 0.5 + 5 / 20 = 0.75.
    float hw = v.halfWidth > 0 ? v.halfWidth : 1, hh = v.halfHeight > 0 ? v.halfHeight : 1;
    return {0.5f + lx / (2 * hw), 0.5f + ly / (2 * hh), lz};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    View v = MakeView(*this);
    // The reverse mapping: 0.75 with a half width of 10 gives 0.25 * 2 * 10 = 5 units to the
    // right.
    float lx = (vp.x - 0.5f) * 2 * v.halfWidth, ly = (vp.y - 0.5f) * 2 * v.halfHeight;
    return v.position + v.right * lx + v.up * ly + v.forward * vp.z;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Vec2 s = ScreenSize();
    // A screen without size maps to 0 instead of dividing by zero.
    return {s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    Vec2 s = ScreenSize();
    return {vp.x * s.x, vp.y * s.y, vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

} // namespace engine
