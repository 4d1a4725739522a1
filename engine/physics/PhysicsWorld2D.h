#pragma once
// The Box2D world behind PhysicsSystem2D: registries of bodies, shapes and joints, the
// syncing of transforms before and after a step, the contact bookkeeping and the queries.
// Engine-internal; games use the components, Physics2D and the behaviour hooks.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ContactPairs.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;
struct Collision2D;
struct ContactPoint2D;
struct PhysicsConfig;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Logged once when a physics component is enabled with no physics system running.
void WarnNoPhysicsSystem();

class PhysicsWorld2D {
  public:
    explicit PhysicsWorld2D(const PhysicsConfig& config);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the current engine's physics system, or null.
    static PhysicsWorld2D* Current();

    b2World& World() { return *_world; }
    const std::vector<Collider2D*>& Colliders() const { return _colliders; }
    size_t PairCount() const { return _pairs.Size(); }

    // Called by the components as they are enabled, disabled and freed.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void ForgetCollider(Collider2D& collider);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    void RemakeJoint(Joint2D& joint);

    // Pushes moved transforms into the world and makes pending joints.
    void Sync();
    // Sync, step, write poses back, report contacts.
    void Step(float dt);
    void SetReports(bool on);

    bool LayersMeet(int a, int b) const;
    void SetLayersMeet(int a, int b, bool meet);
    Vec2 Gravity() const { return FromB2(_world->GetGravity()); }
    void SetGravity(Vec2 g) { _world->SetGravity(ToB2(g)); }

    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                        uint32_t layerMask);
    // Live shapes containing the point, by registration order (no sync; see Sync).
    void ShapesAt(Vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out);
    static bool FixtureContains(const b2Fixture& fixture, b2Vec2 point);

    // Contact points between a report's two shapes, from the live contacts.
    void ReadContacts(const Collision2D& collision, std::vector<ContactPoint2D>& out) const;

  private:
    class Listener;
    class Filter;
    class Destruction;
    friend class Listener;
    friend class Destruction;

    Rigidbody2D* FindBody(const Collider2D& c) const;
    void AttachCollider(Collider2D& c);
    void DetachCollider(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void SyncCollider(Collider2D& c);
    bool ChainChanged(const Collider2D& c) const;
    void PushBody(Rigidbody2D& rb, float dt);
    void PullBody(Rigidbody2D& rb);
    void MakeJoint(Joint2D& j);
    void WakeTouching(b2Body& body);
    void KinematicOverlaps();
    void Report();
    void DeliverSide(Collider2D& self, Collider2D& other, ContactPhase phase, bool trigger);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<Filter> _filter;
    std::unique_ptr<Destruction> _destruction;
    int _velocityIterations;
    int _positionIterations;
    b2Body* _ground = nullptr; // the world's fixed point for joints without a connected body
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    ContactPairs<Collider2D> _pairs;
    std::vector<ContactPairs<Collider2D>::Event> _events;
    uint32_t _layerMasks[32];
    uint64_t _nextOrder = 1;
    float _dt = 0.02f;
    bool _reports = true;
    bool _hadTransient = false;
    int _triggerShapes = 0; // triggers with fixtures in the world
};

} // namespace engine
