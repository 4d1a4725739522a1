/*
 * Stores the settings of 2D colliders, turns them into shape pieces and tells the physics world
 * about each change. A setter saves its value and calls ShapeChanged, which asks the world in
 * _physics for a rebuild. BuildShape describes the shape to a ShapeSink in local space, with the
 * offset already added to every piece. Enabling registers the collider with the current world, or
 * warns when there is none.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // Disabling only removes the collider; destruction also has the world forget it, because its
    // address is about to become invalid.
    if (_physics) {
        _physics->RemoveCollider(*this);
        _physics->ForgetCollider(*this);
    }
}

void Collider2D::OnEnable() {
    if (auto* w = PhysicsWorld2D::Current())
        w->AddCollider(*this);
    else
        WarnNoPhysicsSystem();
}

void Collider2D::OnDisable() {
    if (_physics) _physics->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    // Without a world the new setting is just kept, ready for the next BuildShape.
    if (_physics) _physics->RebuildCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == _trigger) return;
    _trigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    _friction = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    _bounciness = bounciness;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    _density = density;
    ShapeChanged();
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    for (const b2Fixture* f : _fixtures)
        if (PhysicsWorld2D::FixtureContains(*f, ToB2(world))) return true;
    return false;
}

// ---- shapes ----------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(ShapeSink& sink) const {
    // A single negative axis would turn the corner order clockwise, while the sink expects
    // counter-clockwise. Size (-2, 1) gives half extents (1, 0.5).
    Vec2 h{std::fabs(_size.x) / 2, std::fabs(_size.y) / 2};
    Vec2 o = Offset();
    sink.Polygon(
        {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}});
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(ShapeSink& sink) const {
    sink.Circle(Offset(), std::fabs(_radius));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    // The split runs once per change of points, so rebuilds for offset or friction reuse the
    // pieces.
    _pieces = ConvexPieces(_points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShape(ShapeSink& sink) const {
    std::vector<Vec2> moved;
    for (const auto& piece : _pieces) {
        moved.clear();
        for (Vec2 p : piece)
            moved.push_back(p + Offset());
        sink.Polygon(moved);
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    _edgeRadius = std::fabs(radius);
    ShapeChanged();
}

void EdgeCollider2D::BuildShape(ShapeSink& sink) const {
    std::vector<Vec2> pts;
    for (Vec2 p : _points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept, so many tiny steps still yield a point once they add
        // up.
        if (pts.empty() || (p - pts.back()).Length() >= 1e-4f) pts.push_back(p);
    }
    // A line that collapsed to one point is a disc if it has a radius, and otherwise nothing.
    if (pts.size() == 1) {
        if (_edgeRadius > 0) sink.Circle(pts[0] + Offset(), _edgeRadius);
        return;
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        sink.Segment(pts[i] + Offset(), pts[i + 1] + Offset(), _edgeRadius);
}

} // namespace engine
