/*
 * Grows world boxes and maps world points to screen pixels for one camera, whose pose is read once
 * at construction, so each projection costs three dot products.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void Bounds::Encapsulate(Vec3 p) {
    Vec3 lo = Min(), hi = Max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
}

RenderContext::RenderContext(RenderBackend& backend, const Camera& camera)
    : _backend(backend), _camera(camera) {
    const Transform& t = camera.GetTransform();
    Quat q = t.Rotation();
    _position = t.Position();
    _right = q * Vec3{1, 0, 0};
    _up = q * Vec3{0, 1, 0};
    _forward = q * Vec3{0, 0, 1};
    // The backend's size, so a context for any backend agrees with what it draws.
    _half = {backend.Width() * 0.5f, backend.Height() * 0.5f};
    // Pixels per world unit: a backend 1280 pixels high with orthographicSize 5 gives 1280 / 10 =
    // 128. A size of zero or less falls back to 1 instead of dividing by it.
    _ppu = camera.orthographicSize > 0 ? backend.Height() / (2 * camera.orthographicSize) : 1.f;
}

Vec3 RenderContext::Project(Vec3 world) const {
    Vec3 d = world - _position;
    return {_half.x + Vec3::Dot(d, _right) * _ppu, _half.y + Vec3::Dot(d, _up) * _ppu,
            Vec3::Dot(d, _forward)};
}

ScreenFrame RenderContext::Frame(const Transform& t) const {
    // Each axis is a projected unit point minus the projected origin, so it carries rotation and
    // scale but no position.
    Vec2 o = ToScreen(t.TransformPoint({0, 0, 0}));
    return {o, ToScreen(t.TransformPoint({1, 0, 0})) - o, ToScreen(t.TransformPoint({0, 1, 0})) - o,
            ToScreen(t.TransformPoint({0, 0, 1})) - o};
}

} // namespace engine
