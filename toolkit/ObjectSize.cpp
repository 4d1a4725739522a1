// ExtensionMethods::Size: the world-space size of whatever gives an object its extent.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/physics/BoxTrigger3D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/ExtensionMethods.h"

namespace ExtensionMethods {
namespace {

// World box of local points (z of the box is 0: the 2D shapes are flat).
engine::Vec3 SpanOf(const engine::Transform& t, const std::vector<engine::Vec2>& local,
                    engine::Vec2 offset, float pad) {
    // Without points the bounds below would stay infinite, so the size is zero.
    if (local.empty()) return {};
    // The bounds start inside out, so the first point sets both corners. The box follows the world
    // axes: a 1 by 1 square turned 45 degrees spans about 1.41 each way.
    engine::Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (engine::Vec2 p : local) {
        engine::Vec3 w = t.TransformPoint({p + offset, 0});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    // The pad is a world length and is added on both sides.
    return {hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad, 0};
}

float PlanarScale(const engine::Transform& t) {
    engine::Vec3 s = t.LossyScale();
    // Absolute values keep a mirrored object's size positive: a scale of (-2, 1) gives 2.
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

std::optional<engine::Vec3> Collider2DSize(engine::SceneObject& go) {
    const engine::Transform& t = go.GetTransform();
    if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
        engine::Vec2 h = box->Size() * 0.5f;
        return SpanOf(t, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, box->Offset(), 0);
    }
    if (auto* circle = go.GetComponent<engine::CircleCollider2D>()) {
        // The larger axis scales the whole circle: radius 0.5 at scale (2, 3) gives a diameter of
        // 3. The offset moves the circle without resizing it.
        float d = 2 * circle->Radius() * PlanarScale(t);
        return engine::Vec3{d, d, 0};
    }
    if (auto* poly = go.GetComponent<engine::PolygonCollider2D>())
        return SpanOf(t, poly->Points(), poly->Offset(), 0);
    if (auto* edge = go.GetComponent<engine::EdgeCollider2D>())
        return SpanOf(t, edge->Points(), edge->Offset(), edge->EdgeRadius() * PlanarScale(t));
    return std::nullopt;
}

} // namespace

engine::Vec3 Size(engine::SceneObject& go) {
    // The first match wins, so a visible shape takes precedence over a collider.
    if (auto* sprite = go.GetComponent<engine::SpriteRenderer>()) return sprite->WorldBounds().size;
    if (auto* mesh = go.GetComponent<engine::MeshRenderer>()) return mesh->WorldBounds().size;
    if (auto* box = go.GetComponent<engine::Collider3D>()) {
        engine::Bounds3D b = box->WorldBounds();
        return b.max - b.min;
    }
    if (auto size = Collider2DSize(go)) return *size;
    const engine::Transform& t = go.GetTransform();
    // With no shape to measure, the unit diagonal is carried to world space. Subtracting the
    // origin's image removes the position, so an unrotated object scaled (2, 3, 1) gives (2, 3,
    // 1).
    return t.TransformPoint({1, 1, 1}) - t.TransformPoint({0, 0, 0});
}

} // namespace ExtensionMethods
