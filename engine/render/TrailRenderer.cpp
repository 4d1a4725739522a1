/*
 * Turns the path of a moving object into ribbon geometry. Each frame PrepareFrame advances the
 * trail's own clock, drops expired points and perhaps records the current position; Draw then
 * projects the object and its points to the screen and has BuildLineGeometry fill the vertex and
 * index buffers. Those buffers are members, reused from one draw to the next.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void TrailRenderer::PrepareFrame(float deltaTime) {
    // A negative delta counts as zero, so birth times never decrease and the first living point
    // marks where the kept ones start.
    _clock += std::max(0.f, deltaTime);
    // Points older than the lifetime drop off the tail.
    auto alive = std::find_if(_points.begin(), _points.end(),
                              [&](const Point& p) { return _clock - p.born <= time; });
    _points.erase(_points.begin(), alive);
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    Vec3 here = GetTransform().Position();
    if (_points.empty() || Vec3::Distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, _clock});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds b{GetTransform().Position(), {}};
    for (const Point& p : _points)
        b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Draw(const RenderContext& ctx) {
    if (_points.empty()) return;
    // Head (the object now) first, then the recorded points from newest to oldest.
    _screen.clear();
    // The live position closes the gap to the last recorded point, which may lag by up to
    // minVertexDistance.
    _screen.push_back(ctx.ToScreen(GetTransform().Position()));
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        _screen.push_back(ctx.ToScreen(it->position));
    if (_screen.size() < 2) return;
    const float ppu = ctx.PixelsPerUnit();
    LineStyle style;
    style.startWidth = startWidth * ppu;
    style.endWidth = endWidth * ppu;
    style.widthCurve = widthCurve;
    style.gradient = &colorGradient;
    style.cornerVertices = numCornerVertices;
    BuildLineGeometry(_screen, style, _vertices, _indices);
    if (!_indices.empty()) ctx.Backend().DrawGeometry(nullptr, _vertices, _indices);
}

} // namespace engine
