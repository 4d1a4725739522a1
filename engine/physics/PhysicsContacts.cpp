// The world's lifetime, the Box2D callbacks (which only record), and the contact reports
// delivered after each step.
#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

bool Alive(const Component& c) {
    return !c.IsDestroyed() && !c.Owner().IsDestroyed();
}
// Enter and Stay ask this of both shapes, so a disabled collider on an active object gets neither.
bool Live(const Component& c) {
    return Alive(c) && c.IsActiveAndEnabled();
}
// Weaker than Live, as it ignores whether the component itself is enabled. Exit uses it so that an
// object whose shape was just disabled still hears that the contact ended.
bool ObjectActive(const Component& c) {
    return Alive(c) && c.Owner().ActiveInHierarchy();
}

} // namespace

// Counts touching fixture pairs per shape pair; nothing else happens inside the step.
class PhysicsWorld2D::Listener : public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld2D& w) : _w(w) {}
    // Box2D calls this once per fixture pair, so a shape with two pieces on one floor fixture
    // raises touching to 2. One sensor among the two fixtures makes it a trigger pair. EndContact
    // leaves began set, even if touching falls back to 0 in the same step.
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        auto& p = _w._pairs.Get(a, b, trigger);
        ++p.touching;
        p.began = true;
    }
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        // An end without a recorded pair is dropped, and touching stops at 0. With two pieces
        // touching, the first end leaves 1, so the shapes still count as joined.
        if (auto* p = _w._pairs.Find(a, b); p && p->touching > 0) --p->touching;
    }

  private:
    PhysicsWorld2D& _w;
};

// The collision matrix. A shape's own pieces never meet each other.
class PhysicsWorld2D::Filter : public b2ContactFilter {
  public:
    explicit Filter(PhysicsWorld2D& w) : _w(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || a == b) return false;
        return _w.LayersMeet(a->_layer, b->_layer);
    }

  private:
    PhysicsWorld2D& _w;
};

// Box2D removes the joints of a removed body by itself: forget them here.
class PhysicsWorld2D::Destruction : public b2DestructionListener {
  public:
    // Box2D frees the joint after this call, so a kept pointer would dangle. The component stays
    // registered; just its native joint is gone.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->_joint = nullptr;
    }
    // Called for fixtures that go down with their body. Taking the pointer out of the list keeps
    // later walks over _fixtures, such as the bounds loop in Raycast, off freed memory.
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) {
            auto& list = c->_fixtures;
            list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
        }
    }
};

PhysicsWorld2D::PhysicsWorld2D(const PhysicsConfig& config)
    : _world(std::make_unique<b2World>(ToB2(config.gravity))),
      _listener(std::make_unique<Listener>(*this)), _filter(std::make_unique<Filter>(*this)),
      _destruction(std::make_unique<Destruction>()),
      _velocityIterations(std::max(1, config.velocityIterations)),
      _positionIterations(std::max(1, config.positionIterations)) {
    // All bits set: every layer meets every other until the matrix is changed.
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), 0xffffffffu);
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_filter.get());
    _world->SetDestructionListener(_destruction.get());
    // A default body definition gives a static body at the origin. It gets no fixtures here, so it
    // takes part in no contact.
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the world forget it.
    for (Rigidbody2D* rb : _bodies)
        rb->_body = nullptr, rb->_registered = false, rb->_physics = nullptr;
    for (Collider2D* c : _colliders) {
        c->_body = nullptr, c->_registered = false, c->_physics = nullptr;
        c->_fixtures.clear();
        c->_attached = nullptr;
    }
    // Shapes that have left _colliders can still be named by a pair and still point to this world.
    // The loop above missed them, so they are cleared through the pairs.
    for (size_t i = 0; i < _pairs.Size(); ++i) {
        auto& p = _pairs.At(static_cast<uint32_t>(i));
        if (p.a && p.a->_physics == this) p.a->_physics = nullptr;
        if (p.b && p.b->_physics == this) p.b->_physics = nullptr;
    }
    for (Joint2D* j : _joints)
        j->_joint = nullptr, j->_registered = false, j->_physics = nullptr;
    // The world holds plain pointers to these listeners, which are separate members. Detaching
    // them keeps the world's teardown from calling one.
    _world->SetContactListener(nullptr);
    _world->SetDestructionListener(nullptr);
}

// Pairs survive while reports are off, but their counts go stale because Box2D has no listener to
// tell. Turning reports on therefore rebuilds touching from the contact list, and setting the same
// value again does nothing.
void PhysicsWorld2D::SetReports(bool on) {
    if (on == _reports) return;
    _reports = on;
    _world->SetContactListener(on ? _listener.get() : nullptr);
    if (!on) return;
    // Touches that began or ended unheard: count afresh from the world's contacts.
    for (size_t i = 0; i < _pairs.Size(); ++i)
        _pairs.At(static_cast<uint32_t>(i)).touching = 0;
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) continue;
        auto& p = _pairs.Get(a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor());
        // The first touching fixture pair of an inactive shape pair marks a new touch; the second
        // merely raises the count from 1 to 2. A pair that was already active carries on without a
        // second beginning.
        if (p.touching++ == 0 && !p.active) p.began = true;
    }
}

// Box2D makes no contacts unless a dynamic body takes part; triggers of kinematic bodies
// against static and kinematic shapes are tested here, after the step.
void PhysicsWorld2D::KinematicOverlaps() {
    bool any = false;
    for (Rigidbody2D* rb : _bodies)
        any = any || (rb->_body && rb->_body->GetType() == b2_kinematicBody);
    // With no kinematic body left, the overlaps counted last time still have to be cleared once,
    // so _hadTransient keeps the method from leaving too early.
    if (!any && !_hadTransient) return;
    _pairs.ClearTransient();
    _hadTransient = false;
    if (!any) return;
    struct Query {
        PhysicsWorld2D* w;
        const b2BroadPhase* bp;
        Rigidbody2D* rb;
        b2Fixture* f;
        int32 child;
        // Returning true tells the broad phase to go on with the next candidate, so each rejection
        // below skips one proxy and not the whole query.
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* g = proxy->fixture;
            b2Body* gb = g->GetBody();
            // Pairs with a dynamic body already reach the Listener through Box2D's own contacts;
            // counting them here too would record them twice.
            if (gb == f->GetBody() || gb->GetType() == b2_dynamicBody) return true;
            if (!f->IsSensor() && !g->IsSensor()) return true;
            Collider2D* cf = ColliderOf(f);
            Collider2D* cg = ColliderOf(g);
            if (!cf || !cg) return true;
            // Two kinematic bodies: the one registered first tests the pair.
            if (gb->GetType() == b2_kinematicBody && cg->_attached &&
                cg->_attached->_order < rb->_order)
                return true;
            if (!w->LayersMeet(cf->_layer, cg->_layer)) return true;
            // The broad phase compares bounding boxes, so a candidate may still be apart. This
            // tests the real shapes at their current poses.
            if (!b2TestOverlap(f->GetShape(), child, g->GetShape(), proxy->childIndex,
                               f->GetBody()->GetTransform(), gb->GetTransform()))
                return true;
            // Counted apart from touching, because these overlaps are found anew after each step
            // and have no begin or end callbacks.
            ++w->_pairs.Get(cf, cg, true).transient;
            w->_hadTransient = true;
            return true;
        }
    };
    Query q{this, &_world->GetContactManager().m_broadPhase, nullptr, nullptr, 0};
    // Stands after ClearTransient so that old overlaps are dropped even when the last trigger
    // shape has gone.
    if (_triggerShapes == 0) return; // only trigger pairs are looked for here
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_body || rb->_body->GetType() != b2_kinematicBody) continue;
        q.rb = rb;
        for (b2Fixture* f = rb->_body->GetFixtureList(); f; f = f->GetNext()) {
            q.f = f;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                q.child = i;
                q.bp->Query(&q, f->GetAABB(i));
            }
        }
    }
}

// Turns the pair states into events, then offers each event to both sides. The entered bits
// remember which side was given Enter, so a side that missed it, for instance by being disabled
// then, gets no Stay or Exit for that touch.
void PhysicsWorld2D::Report() {
    // Static bodies do not count as awake. One moving, awake body on either side is enough for the
    // pair.
    auto awake = [](const Collider2D* c) {
        return c && c->_body && c->_body->GetType() != b2_staticBody && c->_body->IsAwake();
    };
    _pairs.Evaluate(_events, [&](const auto& p) { return awake(p.a) || awake(p.b); });
    for (size_t k = 0; k < _events.size(); ++k) {
        // Copied, not referenced, so the event stays the same for both sides whatever the handlers
        // do to the containers.
        const auto ev = _events[k];
        for (int side = 0; side < 2; ++side) {
            // Read the pair afresh: the handler before may have changed it.
            auto& p = _pairs.At(ev.pair);
            Collider2D* self = side ? p.b : p.a;
            Collider2D* other = side ? p.a : p.b;
            // Bit 1 stands for side a and bit 2 for side b. With both entered the value is 3;
            // after a's Exit it is 2, and b can still get its own.
            uint8_t bit = side ? 2 : 1;
            bool trigger = p.trigger;
            if (!self || !other) continue;
            if (ev.phase == ContactPhase::Enter) {
                if (!Live(*self) || !Live(*other)) continue;
                p.entered |= bit;
            } else if (ev.phase == ContactPhase::Stay) {
                if (!(p.entered & bit) || !Live(*self) || !Live(*other)) continue;
            } else {
                if (!(p.entered & bit)) continue;
                // The bit is cleared before the checks below, so a side that may not be told still
                // counts as having left, and the next touch starts with a new Enter.
                p.entered &= static_cast<uint8_t>(~bit);
                // The receiver's object must be active, while the partner just has to exist: a
                // partner that was disabled or deactivated is a usual reason for the Exit.
                if (!ObjectActive(*self) || !Alive(*other)) continue;
            }
            DeliverSide(*self, *other, ev.phase, trigger);
        }
    }
    // Events refer to pairs by index, so compaction waits until the loop has used the last one.
    _pairs.Compact();
}

void PhysicsWorld2D::DeliverSide(Collider2D& self, Collider2D& other, ContactPhase phase,
                                 bool trigger) {
    SceneObject& owner = self.Owner();
    Rigidbody2D* rb = self._attached;
    // Set just when the body sits on another object than the shape, as with a shape on a child.
    // When both share an object it stays null, so behaviours there are not called twice.
    SceneObject* bodyOwner = rb && &rb->Owner() != &owner ? &rb->Owner() : nullptr;
    const std::vector<Behaviour*>& mine = self._behaviours.Of(owner);
    // Leaves before the collision data is built when neither object has a behaviour to receive it.
    if (mine.empty() && (!bodyOwner || rb->_behaviours.Of(*bodyOwner).empty())) return;
    Collision2D collision;
    if (!trigger) {
        collision.collider = &other;
        collision.ownCollider = &self;
        collision.rigidbody = other._attached;
        collision.ownRigidbody = self._attached;
        // Velocities are read at report time, and a shape without a body counts as still. Own (3,
        // 0) against (-1, 0) gives (4, 0).
        Vec2 own = self._attached ? self._attached->Velocity() : Vec2{};
        Vec2 theirs = other._attached ? other._attached->Velocity() : Vec2{};
        collision.relativeVelocity = own - theirs;
        collision.exitReport = phase == ContactPhase::Exit;
    }
    auto call = [&](Behaviour& b) {
        if (!trigger) {
            if (phase == ContactPhase::Enter)
                b.OnCollisionEnter2D(collision);
            else if (phase == ContactPhase::Stay)
                b.OnCollisionStay2D(collision);
            else
                b.OnCollisionExit2D(collision);
        } else if (phase == ContactPhase::Enter) {
            b.OnTriggerEnter2D(other);
        } else if (phase == ContactPhase::Stay) {
            b.OnTriggerStay2D(other);
        } else {
            b.OnTriggerExit2D(other);
        }
    };
    // Every behaviour whose hooks may run now; a failing handler is logged and the rest go on.
    auto deliver = [&](SceneObject& obj, const std::vector<Behaviour*>& list) {
        // The size is read again on each turn because a handler may change the list.
        for (size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            // Checked for each behaviour just before its call, since an earlier handler may have
            // disabled it or destroyed or deactivated the object.
            if (!b->Enabled() || !b->IsAwake() || b->IsDestroyed() || obj.IsDestroyed() ||
                !obj.ActiveInHierarchy())
                continue;
            try {
                call(*b);
            } catch (const std::exception& e) {
                EngineLog::Error("contact report to '" + obj.Name() + "' failed: " + e.what());
            } catch (...) {
                EngineLog::Error("contact report to '" + obj.Name() + "' failed");
            }
        }
    };
    deliver(owner, mine);
    if (bodyOwner) deliver(*bodyOwner, rb->_behaviours.Of(*bodyOwner));
}

void PhysicsWorld2D::ReadContacts(const Collision2D& col, std::vector<ContactPoint2D>& out) const {
    out.clear();
    const Collider2D* own = col.ownCollider;
    const Collider2D* other = col.collider;
    // An Exit report has no contact points, and without a body there is no contact list to walk;
    // both give an empty result.
    if (col.exitReport || !own || !other || !own->_body) return;
    // Walks the contacts of the whole body, which may carry several shapes, and keeps those
    // between exactly these two. Several fixture pairs can match, and their points all go into one
    // list.
    for (b2ContactEdge* e = own->_body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const Collider2D* ca = ColliderOf(c->GetFixtureA());
        const Collider2D* cb = ColliderOf(c->GetFixtureB());
        bool ownIsA = ca == own && cb == other;
        if (!ownIsA && !(ca == other && cb == own)) continue;
        // The manifold is stored in local coordinates; this gives the points, normal and
        // separations in world space. A negative separation means overlap.
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from A to B; reports point from the other shape to this one.
        Vec2 normal = ownIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int32 i = 0; i < c->GetManifold()->pointCount; ++i)
            out.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
    }
}

// ---- Collision2D -----------------------------------------------------------------------

SceneObject& Collision2D::Object() const {
    return collider->Owner();
}
const std::string& Collision2D::Tag() const {
    return collider->Owner().Tag();
}
const std::string& Collision2D::Name() const {
    return collider->Owner().Name();
}
Vec3 Collision2D::Position() const {
    return collider->Owner().GetTransform().Position();
}
const std::vector<ContactPoint2D>& Collision2D::Contacts() const {
    // Points are read on first use, so handlers that don't ask cost nothing. The flag is set even
    // without a current world, and the list then stays empty. Behaviours served by one DeliverSide
    // call share the object and so the cached list.
    if (!_contactsRead) {
        _contactsRead = true;
        if (auto* w = PhysicsWorld2D::Current()) w->ReadContacts(*this, _contacts);
    }
    return _contacts;
}

} // namespace engine
