/*
 * Keeps a Box2D world and the scene's transforms in step with one another. Sync pushes hand-moved
 * transforms into bodies, then checks shapes against the poses just pushed, then makes pending
 * joints; that order matters because later stages read what earlier ones wrote. Step runs Sync,
 * advances Box2D and writes the new poses back. The _synced fields of a rigid body hold the pose
 * both sides last agreed on, so a differing transform means it was set by hand and a differing
 * body means the simulation moved it. A shape hangs on the nearest registered body at or above its
 * object, or on a static body it owns.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Relative, not absolute: NearFrame multiplies it by the size of the frame it compares.
constexpr float kFrameTolerance = 1e-4f;

bool Near(Vec2 a, Vec2 b, float tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The scale never drops below 1, so tiny frames keep a tolerance of 1e-4. A frame whose offset is
// 50 long gets 50 * 1e-4 = 0.005, which leaves room for float rounding far from the origin.
bool NearFrame(const Affine2D& a, const Affine2D& b) {
    float scale = std::max({1.f, a.ex.Length(), a.ey.Length(), a.t.Length()});
    float tol = kFrameTolerance * scale;
    return Near(a.ex, b.ex, tol) && Near(a.ey, b.ey, tol) && Near(a.t, b.t, tol);
}

// Alive and taking part: not destroyed, enabled, on an active object.
bool Live(const Component& c) {
    return !c.IsDestroyed() && !c.Owner().IsDestroyed() && c.IsActiveAndEnabled();
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// PullBody multiplies a small turn onto the rotation step after step, and rounding would slowly
// stretch the quaternion without this. A zero quaternion yields a default Quat instead of a
// division by zero.
Quat Normalized(Quat q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0 ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : Quat{};
}

// Builds Box2D fixtures from a shape's local pieces, mapped into its body's frame.
class FixtureSink : public ShapeSink {
  public:
    // The body and the output list are held by reference and must outlive the sink; BuildFixtures
    // keeps it on the stack for one build.
    FixtureSink(b2Body& body, const Affine2D& frame, Collider2D& c, std::vector<b2Fixture*>& out)
        : _body(body), _frame(frame), _c(c), _out(out) {}

    // A Box2D circle cannot become an ellipse, so an uneven scale is reduced to a single factor
    // for the radius.
    void Circle(Vec2 center, float radius) override {
        float r = radius * _frame.MaxScale();
        // Written as a negated comparison so that a NaN radius is dropped as well as one below the
        // slop; the second test drops infinity.
        if (!(r >= b2_linearSlop) || !std::isfinite(r)) return;
        b2CircleShape s;
        s.m_p = ToB2(_frame.Apply(center));
        s.m_radius = r;
        Add(s);
    }

    void Polygon(const std::vector<Vec2>& pts) override {
        std::vector<Vec2> w;
        for (Vec2 p : pts)
            w.push_back(_frame.Apply(p));
        w = ConvexHull(w); // counter-clockwise again after a mirroring scale
        // A piece with too many corners is skipped whole, not cut short. This check also keeps the
        // copy into the fixed-size array below within bounds.
        if (w.size() < 3 || w.size() > b2_maxPolygonVertices) return;
        // Box2D welds corners closer than half a slop and rejects slivers: skip those here.
        for (size_t i = 0; i < w.size(); ++i)
            for (size_t j = i + 1; j < w.size(); ++j)
                if ((w[i] - w[j]).Length() < b2_linearSlop) return;
        // The negated form also rejects a NaN area.
        if (!(SignedArea2(w) > 2e-6f)) return;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < w.size(); ++i)
            v[i] = ToB2(w[i]);
        b2PolygonShape s;
        s.Set(v, static_cast<int32>(w.size()));
        Add(s);
    }

    void Segment(Vec2 a, Vec2 b, float radius) override {
        Vec2 wa = _frame.Apply(a), wb = _frame.Apply(b);
        // The floor keeps at least Box2D's usual skin around an edge, even for a segment given
        // without a radius.
        float r = std::max(radius * _frame.MaxScale(), b2_polygonRadius);
        if ((wb - wa).Length() < b2_linearSlop) {
            // Passes the unmapped point and radius on, because Circle applies the frame itself;
            // handing it wa and r would map them twice.
            if (radius > 0) Circle(a, radius); // a dot with a radius is a disc
            return;
        }
        b2EdgeShape s;
        s.SetTwoSided(ToB2(wa), ToB2(wb));
        s.m_radius = r;
        Add(s);
    }

  private:
    // CreateFixture clones the shape, so callers may pass a local one. With the zero as first
    // argument, std::max turns both negative and NaN values into 0. ColliderOf reads the userData
    // pointer back to get from a fixture to its collider.
    void Add(const b2Shape& shape) {
        b2FixtureDef d;
        d.shape = &shape;
        d.friction = std::max(0.f, _c.Friction());
        d.restitution = std::max(0.f, _c.Bounciness());
        d.density = std::max(0.f, _c.Density());
        d.isSensor = _c.IsTrigger();
        d.userData.pointer = reinterpret_cast<uintptr_t>(&_c);
        _out.push_back(_body.CreateFixture(&d));
    }

    b2Body& _body;
    Affine2D _frame;
    Collider2D& _c;
    std::vector<b2Fixture*>& _out;
};

} // namespace

void WarnNoPhysicsSystem() {
    static bool warned = false;
    if (!warned)
        EngineLog::Warning("no PhysicsSystem2D is running: 2D bodies and shapes stay inert");
    warned = true;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    auto* s = PhysicsSystem2D::Current();
    return s ? &s->World2D() : nullptr;
}

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    // Makes a second call harmless, so the body is neither created nor listed twice.
    if (rb._registered) return;
    rb._registered = true;
    rb._physics = this;
    // Zero means no number given yet. A body that is disabled and enabled again keeps its first
    // number, and so its place in the order.
    if (!rb._order) rb._order = _nextOrder++;
    const Transform& t = rb.GetTransform();
    b2BodyDef d;
    d.type = ToB2(rb._type);
    d.position = ToB2(t.Position().xy());
    d.angle = PlanarAngle(t);
    // After an earlier RemoveBody these fields hold the motion the body had then, so it carries on
    // from there. The angular value is in radians.
    d.linearVelocity = ToB2(rb._velocity);
    d.angularVelocity = rb._angularVelocity;
    d.gravityScale = rb._gravityScale;
    d.linearDamping = std::max(0.f, rb._drag);
    d.angularDamping = std::max(0.f, rb._angularDrag);
    d.fixedRotation = rb._freezeRotation;
    d.bullet = rb._bullet;
    d.allowSleep = rb._sleepingAllowed;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb._body = _world->CreateBody(&d);
    // Recording the pose the body was created with keeps the next PushBody from taking it for a
    // teleport.
    rb._syncedPosition = t.Position().xy();
    rb._syncedPlanarAngle = d.angle;
    rb._syncedBodyAngle = d.angle;
    rb._syncedRotation = t.Rotation();
    _bodies.push_back(&rb);
    // Shapes on this object and below now move with this body.
    auto colliders = _colliders;
    // FindBody can already return this body, since _registered and _body are set by now. A shape
    // below a nearer body still finds that one, equals its _attached and is left alone.
    for (Collider2D* c : colliders)
        if (c->GetTransform().IsChildOf(rb.GetTransform()) && FindBody(*c) != c->_attached) {
            DetachCollider(*c);
            AttachCollider(*c);
        }
    // Attaching a shape applies the mass too, but a body that gained no shape here still needs its
    // own.
    rb.ApplyMass();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb._registered) return;
    rb._registered = false;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &rb), _bodies.end());
    if (!rb._body) return;
    // Saved from the live body before it is destroyed, for a later AddBody to start from.
    rb._velocity = FromB2(rb._body->GetLinearVelocity());
    rb._angularVelocity = rb._body->GetAngularVelocity();
    std::vector<Collider2D*> moved;
    // Fixtures must go before DestroyBody, which frees them along with the body and would leave
    // dangling pointers in _fixtures.
    for (Collider2D* c : _colliders)
        if (c->_attached == &rb) {
            DetachCollider(*c);
            moved.push_back(c);
        }
    _world->DestroyBody(rb._body); // its joints go too (the destruction listener hears it)
    // Cleared before the shapes are attached again, so FindBody passes this body over.
    rb._body = nullptr;
    rb._moving = false;
    // Shapes still in play fall back to a body above, or become static.
    for (Collider2D* c : moved)
        if (Live(*c)) AttachCollider(*c);
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    if (c._registered) return;
    c._registered = true;
    c._physics = this;
    if (!c._order) c._order = _nextOrder++;
    _colliders.push_back(&c);
    AttachCollider(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    if (!c._registered) return;
    c._registered = false;
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
    // Read before detaching, which clears _attached. Destroying fixtures makes Box2D recompute the
    // mass from densities, so ApplyMass has to put a set mass back on the body that stays.
    Rigidbody2D* rb = c._attached;
    DetachCollider(c);
    if (rb && rb->_body) rb->ApplyMass();
    // A destroyed shape leaves silently; a disabled one still owes its partners an exit.
    if (c.IsDestroyed() || c.Owner().IsDestroyed()) _pairs.Forget(&c);
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
    if (!c._registered) return;
    Rigidbody2D* rb = c._attached;
    DetachCollider(c);
    AttachCollider(c);
    // AttachCollider has applied the mass of the new body; the old one needs it just when the
    // shape left it for another.
    if (rb && rb != c._attached && rb->_body) rb->ApplyMass();
}

void PhysicsWorld2D::ForgetCollider(Collider2D& c) {
    _pairs.Forget(&c);
}

void PhysicsWorld2D::AddJoint(Joint2D& j) {
    if (j._registered) return;
    j._registered = true;
    j._physics = this;
    _joints.push_back(&j); // made at the next sync, once moved transforms are in
}

void PhysicsWorld2D::RemoveJoint(Joint2D& j) {
    if (!j._registered) return;
    j._registered = false;
    _joints.erase(std::remove(_joints.begin(), _joints.end(), &j), _joints.end());
    if (j._joint) _world->DestroyJoint(j._joint);
    j._joint = nullptr;
}

// The joint stays in _joints, so the next Sync finds it without a Box2D joint and MakeJoint builds
// it afresh from the current settings.
void PhysicsWorld2D::RemakeJoint(Joint2D& j) {
    if (j._joint) _world->DestroyJoint(j._joint);
    j._joint = nullptr;
}

// ---- shapes ----------------------------------------------------------------------------

Rigidbody2D* PhysicsWorld2D::FindBody(const Collider2D& c) const {
    // Walks from the shape's own object upwards, so the nearest body wins. A body that is disabled
    // or not yet created is passed over, and the shape goes to one further up.
    for (SceneObject* o = &c.Owner(); o; o = o->Parent()) {
        std::vector<Rigidbody2D*> bodies;
        o->GetComponents(bodies);
        for (Rigidbody2D* rb : bodies)
            if (rb->_body && rb->_registered) return rb;
    }
    return nullptr;
}

// Expects a detached shape. It picks the body, records what SyncCollider later compares against,
// and builds the fixtures.
void PhysicsWorld2D::AttachCollider(Collider2D& c) {
    Rigidbody2D* rb = FindBody(c);
    c._attached = rb;
    c._layer = c.Owner().Layer();
    c._chain.clear();
    const Transform& ct = c.GetTransform();
    // Records the ancestors up to and including the body's object. With a body on Car and the
    // shape on Handle, in Car > Door > Handle, the chain is Door, Car. Without a body above, it
    // runs to the root.
    for (const Transform* t = ct.Parent(); t; t = t->Parent()) {
        c._chain.push_back(t);
        if (rb && t == &rb->GetTransform()) break;
    }
    Affine2D world = WorldAffine(ct);
    if (rb) {
        const Transform& bt = rb->GetTransform();
        c._body = rb->_body;
        c._ownsBody = false;
        // The shape's placement as seen from the body: with the body at (10, 0) unturned and the
        // shape at (12, 1), the offset is (2, 1).
        c._frame = IntoFrame(world, bt.Position().xy(), PlanarAngle(bt));
    } else {
        float angle = PlanarAngle(ct);
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = ToB2(world.t);
        d.angle = angle;
        c._body = _world->CreateBody(&d);
        c._ownsBody = true;
        // Position and planar angle live in the static body, so the frame is left with scale and
        // tilt. That lets SyncCollider move or turn the shape without rebuilding it.
        c._frame = IntoFrame(world, world.t, angle);
    }
    BuildFixtures(c);
    c._cachedPosition = ct.Position();
    c._cachedRotation = ct.Rotation();
    c._cachedScale = ct.LossyScale();
    c._cacheValid = true;
    // Creating fixtures made Box2D recompute the mass from densities, which would otherwise
    // override a mass set by hand.
    if (rb) rb->ApplyMass();
}

// Also works on a shape that has no body, and may be called twice. A shared body loses just this
// shape's fixtures; an owned static body is destroyed with them.
void PhysicsWorld2D::DetachCollider(Collider2D& c) {
    if (c._countedTrigger) --_triggerShapes;
    c._countedTrigger = false;
    if (c._body) {
        for (b2Fixture* f : c._fixtures)
            c._body->DestroyFixture(f);
        if (c._ownsBody) _world->DestroyBody(c._body);
    }
    c._fixtures.clear();
    c._body = nullptr;
    c._ownsBody = false;
    c._attached = nullptr;
}

void PhysicsWorld2D::BuildFixtures(Collider2D& c) {
    FixtureSink sink(*c._body, c._frame, c, c._fixtures);
    c.BuildShape(sink);
    // Remembers whether this shape was counted, so DetachCollider takes back exactly what was
    // added even if _trigger has changed since. A trigger too small to yield fixtures is not
    // counted.
    c._countedTrigger = c._trigger && !c._fixtures.empty();
    if (c._countedTrigger) ++_triggerShapes;
}

// Compares today's ancestors with those recorded at attach time. Moving Handle from Door straight
// under Car gives Car where Door is expected, so it reports a change. If the chain has become
// shorter, t is null, differs from the recorded ancestor and returns before being followed. A
// static shape also reports a change when its old root has gained a parent.
bool PhysicsWorld2D::ChainChanged(const Collider2D& c) const {
    const Transform* t = c.GetTransform().Parent();
    for (const Transform* expected : c._chain) {
        if (t != expected) return true;
        t = t->Parent();
    }
    // The walk ended at the body (or at the root for a static shape).
    return c._attached ? false : t != nullptr;
}

void PhysicsWorld2D::SyncCollider(Collider2D& c) {
    if (c.IsDestroyed() || c.Owner().IsDestroyed()) {
        RemoveCollider(c);
        return;
    }
    // RemoveBody leaves a shape that is not live without a body; there is nothing to sync until it
    // is attached again.
    if (!c._body) return;
    if (ChainChanged(c) || (c._attached && !c._attached->_body)) {
        RebuildCollider(c);
        return;
    }
    if (c._layer != c.Owner().Layer()) {
        c._layer = c.Owner().Layer();
        // Makes Box2D ask the contact filter again for pairs formed under the old layer.
        for (b2Fixture* f : c._fixtures)
            f->Refilter();
    }
    const Transform& ct = c.GetTransform();
    Vec3 pos = ct.Position();
    Quat rot = ct.Rotation();
    Vec3 scale = ct.LossyScale();
    bool sameScale = c._cacheValid && scale == c._cachedScale;
    if (sameScale && pos == c._cachedPosition && rot == c._cachedRotation) return;
    // On its body's own object, untilted: the shape turns and moves with the body as it is.
    bool onBody = c._attached && &c._attached->Owner() == &c.Owner();
    // Both the old and the new rotation must be free of tilt. A tilt changes the projected
    // outline, so the fixtures would no longer fit.
    bool flat = rot.x == 0 && rot.y == 0 && c._cachedRotation.x == 0 && c._cachedRotation.y == 0;
    c._cachedPosition = pos, c._cachedRotation = rot, c._cachedScale = scale;
    if (onBody && sameScale && flat) return;
    Affine2D world = WorldAffine(ct);
    if (c._ownsBody) {
        float angle = PlanarAngle(ct);
        // A move or a flat turn leaves this frame as it was, and moving the static body is enough.
        // A new scale or tilt changes it and needs new fixtures.
        if (!NearFrame(IntoFrame(world, world.t, angle), c._frame)) {
            RebuildCollider(c);
            return;
        }
        b2Vec2 p = ToB2(world.t);
        if (p != c._body->GetPosition() || angle != c._body->GetAngle()) {
            c._body->SetTransform(p, angle);
            WakeTouching(*c._body);
        }
    } else {
        Rigidbody2D& rb = *c._attached;
        // Uses the pose PushBody just synced, so a child carried along by its body gives the same
        // frame and is left alone. The comparison is with the frame of the last build, so small
        // drifts add up until they pass the tolerance and cause a rebuild.
        if (!NearFrame(IntoFrame(world, rb._syncedPosition, rb._syncedPlanarAngle), c._frame))
            RebuildCollider(c);
    }
}

// A static shape moved onto sleeping bodies: Box2D would not look at them until they wake.
void PhysicsWorld2D::WakeTouching(b2Body& body) {
    bool sensor = false;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        sensor = sensor || f->IsSensor();
    if (!sensor) return; // solid contacts wake both bodies by themselves
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self && f->GetBody()->GetType() != b2_staticBody)
                f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = &body;
    // Tests bounding boxes, not outlines, so a body that is merely close may be woken too; it can
    // fall asleep again by itself.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            _world->QueryAABB(&waker, f->GetAABB(i));
}

// ---- bodies ----------------------------------------------------------------------------

void PhysicsWorld2D::PushBody(Rigidbody2D& rb, float dt) {
    if (rb.IsDestroyed() || rb.Owner().IsDestroyed()) {
        RemoveBody(rb);
        return;
    }
    b2Body* body = rb._body;
    if (!body) return;
    const Transform& t = rb.GetTransform();
    Vec2 pos = t.Position().xy();
    Quat rot = t.Rotation();
    // Exact comparison works because PullBody stores what it read back from the transform, not
    // what it wrote.
    if (pos != rb._syncedPosition || !(rot == rb._syncedRotation)) {
        float planar = PlanarAngle(t);
        if (pos != rb._syncedPosition || planar != rb._syncedPlanarAngle) {
            // Set by hand since the last step: a teleport.
            float angle = planar != rb._syncedPlanarAngle ? planar : body->GetAngle();
            // Box2D angles run on past a full turn, so the body's angle is kept when just the
            // position was set. A body at 370 degrees may read 10 on the transform, and taking
            // that would unwind it a whole turn.
            body->SetTransform(ToB2(pos), angle);
            if (body->GetType() == b2_staticBody)
                WakeTouching(*body);
            else
                body->SetAwake(true);
            rb._syncedPosition = pos;
            rb._syncedPlanarAngle = planar;
            rb._syncedBodyAngle = angle;
        }
        rb._syncedRotation = rot;
    }
    // A move is done by velocity, so the body meets others on its way instead of jumping. From x =
    // 1 to x = 1.5 with dt = 0.02 it gets 0.5 / 0.02 = 25 units per second; PullBody puts the
    // earlier velocity back.
    if ((rb._moveTarget || rb._moveAngle) && body->GetType() != b2_staticBody && dt > 0) {
        rb._velocityBeforeMove = FromB2(body->GetLinearVelocity());
        rb._angularBeforeMove = body->GetAngularVelocity();
        rb._moving = true;
        if (rb._moveTarget)
            body->SetLinearVelocity(ToB2((*rb._moveTarget - FromB2(body->GetPosition())) / dt));
        if (rb._moveAngle) body->SetAngularVelocity((*rb._moveAngle - body->GetAngle()) / dt);
        rb._movedTo = rb._moveTarget;
        rb._turnedTo = rb._moveAngle;
        body->SetAwake(true);
    }
    // A target counts for one push. It is dropped here even when the body is static and could not
    // use it.
    rb._moveTarget.reset();
    rb._moveAngle.reset();
}

void PhysicsWorld2D::PullBody(Rigidbody2D& rb) {
    b2Body* body = rb._body;
    if (!body) return;
    // Kept aside because _moving is cleared below, while the sleep test still needs to know.
    bool moved = rb._moving;
    if (rb._moving) {
        // Whatever the step did to the velocity during the move is discarded.
        body->SetLinearVelocity(ToB2(rb._velocityBeforeMove));
        body->SetAngularVelocity(rb._angularBeforeMove);
        rb._moving = false;
        // Box2D caps a step's travel; a kinematic body still ends where it was sent.
        if (body->GetType() == b2_kinematicBody && (rb._movedTo || rb._turnedTo)) {
            b2Vec2 p = rb._movedTo ? ToB2(*rb._movedTo) : body->GetPosition();
            float a = rb._turnedTo ? *rb._turnedTo : body->GetAngle();
            if (p != body->GetPosition() || a != body->GetAngle()) body->SetTransform(p, a);
        }
        rb._movedTo.reset();
        rb._turnedTo.reset();
    }
    // A sleeping body has not moved and its transform is left untouched, unless it was being moved
    // and fell asleep in this very step.
    if (body->GetType() == b2_staticBody || (!body->IsAwake() && !moved)) return;
    Transform& t = rb.GetTransform();
    Vec2 p = FromB2(body->GetPosition());
    float a = body->GetAngle();
    if (p == rb._syncedPosition && a == rb._syncedBodyAngle) return;
    t.SetPosition(Vec3(p, t.Position().z));
    if (a != rb._syncedBodyAngle) {
        float delta = (a - rb._syncedBodyAngle) * kRad2Deg;
        // Applies just the change, about the world's z axis, so a tilt given to the object
        // survives. From 0.5 to 0.6 rad it turns by 0.1 rad, about 5.7 degrees.
        t.SetRotation(Normalized(Quat::AngleAxis(delta, {0, 0, 1}) * t.Rotation()));
    }
    // Read back what the transform holds, so rounding is not taken for a teleport.
    rb._syncedPosition = t.Position().xy();
    rb._syncedPlanarAngle = PlanarAngle(t);
    rb._syncedRotation = t.Rotation();
    rb._syncedBodyAngle = a;
}

// ---- joints ----------------------------------------------------------------------------

void PhysicsWorld2D::MakeJoint(Joint2D& j) {
    if (j.IsDestroyed() || j.Owner().IsDestroyed()) {
        RemoveJoint(j);
        return;
    }
    if (j._joint) return;
    Rigidbody2D* rb = j.Owner().GetComponent<Rigidbody2D>();
    // Without its own body in the world the joint stays pending, and the next Sync tries again.
    if (!rb || !rb->_body) return;
    Rigidbody2D* other = j._connected.Get();
    if (other == rb) return;
    b2Body* bodyB = other ? other->_body : _ground;
    if (!bodyB) return; // the connected body is not in the world now
    Vec2 worldA = j.GetTransform().TransformPoint(Vec3(j._anchor)).xy();
    Vec2 worldB;
    if (j._autoConnectedAnchor) {
        worldB = worldA;
        // Written back to the component in the connected body's space, or in world space when the
        // joint is tied to the ground.
        j._connectedAnchor =
            other ? other->GetTransform().InverseTransformPoint(Vec3(worldB)).xy() : worldB;
    } else {
        worldB = other ? other->GetTransform().TransformPoint(Vec3(j._connectedAnchor)).xy()
                       : j._connectedAnchor;
    }
    b2Body* bodyA = rb->_body;
    if (auto* h = dynamic_cast<HingeJoint2D*>(&j)) {
        b2RevoluteJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        d.localAnchorA = bodyA->GetLocalPoint(ToB2(worldA));
        d.localAnchorB = bodyB->GetLocalPoint(ToB2(worldB));
        // Taken the first time and kept when the joint is remade, so changing a limit or motor
        // does not shift the angle that counts as zero.
        if (!h->_hasReference) {
            h->_referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
            h->_hasReference = true;
        }
        d.referenceAngle = h->_referenceAngle;
        // Box2D measures B against A; this interface measures this body (A) against B.
        d.enableLimit = h->_useLimits;
        // Swapping the direction swaps the limits as well: -30 to 60 degrees here becomes -60 to
        // 30 in Box2D.
        d.lowerAngle = -h->_upper * kDeg2Rad;
        d.upperAngle = -h->_lower * kDeg2Rad;
        d.enableMotor = h->_useMotor;
        d.motorSpeed = -h->_motorSpeed * kDeg2Rad;
        d.maxMotorTorque = h->_maxMotorTorque;
        d.collideConnected = j._enableCollision;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j._joint = _world->CreateJoint(&d);
    } else if (auto* dj = dynamic_cast<DistanceJoint2D*>(&j)) {
        if (dj->_autoDistance) dj->_distance = (worldA - worldB).Length();
        float length = std::max(dj->_distance, b2_linearSlop);
        b2DistanceJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        d.localAnchorA = bodyA->GetLocalPoint(ToB2(worldA));
        d.localAnchorB = bodyB->GetLocalPoint(ToB2(worldB));
        d.length = length;
        // With a minimum of 0 the joint acts like a rope, slack up to its length; with equal
        // limits it is a rigid rod.
        d.minLength = dj->_maxOnly ? 0.f : length;
        d.maxLength = length;
        d.stiffness = 0;
        d.damping = 0;
        d.collideConnected = j._enableCollision;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j._joint = _world->CreateJoint(&d);
    }
    // Creating a joint does not wake bodies in Box2D, so a sleeping one would not feel it.
    bodyA->SetAwake(true);
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld2D::Sync() {
    // Loops over a copy, as PushBody removes destroyed bodies from _bodies; the flag skips those
    // that have left since the copy. Shapes and joints below follow the same pattern.
    auto bodies = _bodies;
    for (Rigidbody2D* rb : bodies)
        if (rb->_registered) PushBody(*rb, _dt);
    auto colliders = _colliders;
    for (Collider2D* c : colliders)
        if (c->_registered) SyncCollider(*c);
    auto joints = _joints;
    for (Joint2D* j : joints)
        if (j->_registered) MakeJoint(*j);
}

void PhysicsWorld2D::Step(float dt) {
    // A zero or negative dt keeps the last good one, which Sync needs to turn move targets into
    // velocities.
    _dt = dt > 0 ? dt : _dt;
    Sync();
    _world->Step(dt, _velocityIterations, _positionIterations);
    // Runs before the reports, so transforms already show the new poses by then.
    for (Rigidbody2D* rb : _bodies)
        PullBody(*rb);
    if (!_reports) return;
    KinematicOverlaps();
    Report();
}

bool PhysicsWorld2D::LayersMeet(int a, int b) const {
    // Layers outside 0 to 31 have no mask bit and count as meeting.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (_layerMasks[a] >> b) & 1u;
}

void PhysicsWorld2D::SetLayersMeet(int a, int b, bool meet) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        EngineLog::Warning("layer collision: layers run from 0 to 31");
        return;
    }
    // Both directions are written, which keeps LayersMeet symmetric. Parting layers 3 and 5 clears
    // bit 5 of mask 3 and bit 3 of mask 5.
    auto set = [&](int x, int y) {
        _layerMasks[x] = meet ? (_layerMasks[x] | (1u << y)) : (_layerMasks[x] & ~(1u << y));
    };
    set(a, b);
    set(b, a);
    for (Collider2D* c : _colliders)
        for (b2Fixture* f : c->_fixtures)
            f->Refilter();
}

} // namespace engine
