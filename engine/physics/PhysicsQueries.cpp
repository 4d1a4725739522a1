// Ray tests and point tests, and the Physics2D front door.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Edges wider than Box2D's own skin are rounded bands: Box2D's ray test ignores the radius.
bool IsRoundedEdge(const b2Shape& s) {
    return s.GetType() == b2Shape::e_edge && s.m_radius > b2_polygonRadius * 1.5f;
}

// A layer outside 0 to 31 is treated as layer 0, which also avoids an undefined shift. Mask 5
// (binary 101) accepts layers 0 and 2 but not 1.
bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 ? ((mask >> layer) & 1u) != 0 : (mask & 1u) != 0;
}

bool LiveShape(const Collider2D& c) {
    return !c.IsDestroyed() && !c.Owner().IsDestroyed() && c.IsActiveAndEnabled();
}

// A fraction is a share of the full ray: 0 at its start, 1 at its end.
struct RayResult {
    b2Fixture* fixture = nullptr;
    float fraction = 1;
    Vec2 normal;
};

// The fixture's first crossing of p1-p2, when it is nearer than `limit`.
bool RayFixture(b2Fixture& f, int32 child, b2Vec2 p1, b2Vec2 p2, float limit, RayResult& r) {
    // A start inside the shape counts as a hit at fraction 0. The normal then points from the end
    // of the ray back to its start, as there is no surface crossing to take it from.
    if (PhysicsWorld2D::FixtureContains(f, p1)) {
        r = {&f, 0, FromB2(p1 - p2)};
        r.normal = r.normal.Normalized();
        return true;
    }
    const b2Shape& s = *f.GetShape();
    if (IsRoundedEdge(s)) {
        const auto& e = static_cast<const b2EdgeShape&>(s);
        // Edge vertices are in body space, so the ray is moved there. Rotation and translation
        // keep lengths, so the fraction holds in the world as it is; the normal needs just the
        // rotation back.
        const b2Transform& xf = f.GetBody()->GetTransform();
        auto hit = RayCapsule(FromB2(b2MulT(xf, p1)), FromB2(b2MulT(xf, p2)), FromB2(e.m_vertex1),
                              FromB2(e.m_vertex2), e.m_radius);
        if (!hit || hit->fraction >= limit) return false;
        r = {&f, hit->fraction, FromB2(b2Mul(xf.q, ToB2(hit->normal)))};
        return true;
    }
    b2RayCastInput in{p1, p2, limit};
    b2RayCastOutput out;
    // A hit at exactly the limit is refused, so of two shapes at the same fraction the one found
    // first stays.
    if (!f.RayCast(&out, in, child) || out.fraction >= limit) return false;
    r = {&f, out.fraction, FromB2(out.normal)};
    return true;
}

} // namespace

// A plain edge has no inside and contains nothing. A rounded edge with radius 0.5 contains a point
// 0.4 from its segment but not one 0.6 away. Other shapes use Box2D's own test.
bool PhysicsWorld2D::FixtureContains(const b2Fixture& f, b2Vec2 p) {
    const b2Shape& s = *f.GetShape();
    if (s.GetType() == b2Shape::e_edge) {
        const auto& e = static_cast<const b2EdgeShape&>(s);
        b2Vec2 local = b2MulT(f.GetBody()->GetTransform(), p);
        return IsRoundedEdge(s) && SegmentDistance(FromB2(local), FromB2(e.m_vertex1),
                                                   FromB2(e.m_vertex2)) <= e.m_radius;
    }
    return f.TestPoint(p);
}

// Casts the ray through the broad phase, shortening it at each accepted hit, then turns the best
// fraction into a distance and refines it when the hit is far off.
std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                    uint32_t layerMask) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
    Vec2 u = direction.Normalized();
    // Infinity passes this test and is replaced below by a finite length, since the end point of
    // the ray must be a real position.
    if (u.SqrLength() == 0 || std::isnan(distance) || distance < 0) return std::nullopt;
    Sync();
    if (!std::isfinite(distance)) {
        // "No limit": just past the farthest shape there is.
        // b2Vec2's constructor leaves its members unset.
        b2AABB all;
        all.lowerBound.SetZero();
        all.upperBound.SetZero();
        bool any = false;
        for (Collider2D* c : _colliders)
            for (b2Fixture* f : c->_fixtures)
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    if (!any)
                        all = f->GetAABB(i), any = true;
                    else
                        all.Combine(f->GetAABB(i));
                }
        if (!any) return std::nullopt;
        float far = 0;
        // The farthest corner of the joint bounds decides the length. From (0, 0), bounds from
        // (-1, -1) to (3, 4) give 5, and the added 1 puts the end of the ray beyond them.
        for (float x : {all.lowerBound.x, all.upperBound.x})
            for (float y : {all.lowerBound.y, all.upperBound.y})
                far = std::max(far, (Vec2{x, y} - origin).Length());
        distance = far + 1;
    }
    b2Vec2 p1 = ToB2(origin);
    b2Vec2 p2 = ToB2(origin + u * distance);
    struct Cast {
        const b2BroadPhase* bp;
        uint32_t mask;
        b2Vec2 p1, p2;
        RayResult best;
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* f = proxy->fixture;
            Collider2D* c = ColliderOf(f);
            // Returning maxFraction unchanged passes over this proxy and leaves the ray at its
            // present length.
            if (!c || f->IsSensor() || !LiveShape(*c) || !InMask(mask, c->Owner().Layer()))
                return in.maxFraction;
            RayResult r;
            if (!RayFixture(*f, proxy->childIndex, p1, p2, in.maxFraction, r))
                return in.maxFraction;
            // No comparison is needed: RayFixture accepts just hits nearer than maxFraction, which
            // is the fraction of the best hit so far.
            best = r;
            return r.fraction; // clip: only nearer shapes are looked at from now on
        }
    } cast{&_world->GetContactManager().m_broadPhase, layerMask, p1, p2, {}};
    b2RayCastInput input{p1, p2, 1};
    cast.bp->RayCast(&cast, input);
    if (!cast.best.fixture) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = ColliderOf(cast.best.fixture);
    hit.normal = cast.best.normal;
    // The direction is a unit vector, so the fraction times the ray's length is the distance in
    // world units: 0.1 of a ray of 100 is 10.
    hit.distance = cast.best.fraction * distance;
    hit.point = origin + u * hit.distance;
    // A long ray loses precision in its fraction: measure again over a short stretch.
    if (hit.distance > 4) {
        // The short ray runs from 2 units before the hit to 2 units after it, 4 in all. For a hit
        // near 10 it covers 8 to 12, and a fine fraction of 0.5 gives 8 + 2 = 10.
        b2Vec2 q1 = ToB2(hit.point - u * 2), q2 = ToB2(hit.point + u * 2);
        RayResult fine;
        int32 children = cast.best.fixture->GetShape()->GetChildCount();
        for (int32 i = 0; i < children; ++i)
            if (RayFixture(*cast.best.fixture, i, q1, q2, 1, fine) && fine.fraction > 0) {
                hit.point = FromB2(q1) + u * (4 * fine.fraction);
                hit.distance = (hit.point - origin).Length();
                hit.normal = fine.normal;
                break;
            }
    }
    return hit;
}

// Works on the world as it stands; the caller runs Sync first if transforms may have moved, as
// OverlapPointAll does.
void PhysicsWorld2D::ShapesAt(Vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // A shape with several fixtures is listed once: the search of the results stops a
            // second piece from adding it again. The containment test comes last, after the
            // cheaper checks.
            if (c && LiveShape(*c) && InMask(mask, c->Owner().Layer()) &&
                std::find(out->begin(), out->end(), c) == out->end() && FixtureContains(*f, p))
                out->push_back(c);
            return true;
        }
    } q;
    q.p = ToB2(point);
    q.mask = layerMask;
    q.out = &out;
    b2AABB box;
    // The query takes a box, so the point is widened by a hair on each side. FixtureContains still
    // decides on the point itself.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    _world->QueryAABB(&q, box);
    // The broad phase reports in no useful order. Sorting makes the result repeatable, and
    // OverlapPoint relies on it when it takes the front element.
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Order() < b->Order(); });
}

// ---- Physics2D -------------------------------------------------------------------------

SceneObject* RaycastHit2D::Object() const {
    Collider2D* c = collider.Get();
    return c ? &c->Owner() : nullptr;
}

Rigidbody2D* RaycastHit2D::Rigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask) {
    auto* w = PhysicsWorld2D::Current();
    return w ? w->Raycast(origin, direction, distance, layerMask) : std::nullopt;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (auto* w = PhysicsWorld2D::Current()) {
        w->Sync();
        w->ShapesAt(point, layerMask, out);
    }
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers meet, the opposite of ignoring, hence the negation. Without a
    // running world the call changes nothing.
    if (auto* w = PhysicsWorld2D::Current()) w->SetLayersMeet(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    auto* w = PhysicsWorld2D::Current();
    return w && !w->LayersMeet(layerA, layerB);
}

Vec2 Physics2D::Gravity() {
    auto* w = PhysicsWorld2D::Current();
    // Zero without a running world, not the default gravity.
    return w ? w->Gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (auto* w = PhysicsWorld2D::Current()) w->SetGravity(gravity);
}

} // namespace engine
