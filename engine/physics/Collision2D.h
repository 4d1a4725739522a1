#pragma once
// What a collision report tells a behaviour. Pointers are valid during the call only; keep an
// ObjectRef to hold on to anything longer.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vec2 point;       // world units
    Vec2 normal;      // unit, from the other collider toward this one
    float separation; // negative while the shapes overlap (world units)
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other object's collider
    Collider2D* ownCollider = nullptr;   // this object's collider in the contact
    Rigidbody2D* rigidbody = nullptr;    // the other's body; null for a static collider
    Rigidbody2D* ownRigidbody = nullptr; // this side's body; null for a static collider
    // This body's velocity minus the other's, read after the step (world units per second).
    Vec2 relativeVelocity;

    // The other object: its name, tag and world position.
    SceneObject& Object() const;
    const std::string& Tag() const;
    const std::string& Name() const;
    Vec3 Position() const;

    // Contact points of the live contact, read when first asked (empty in an exit report).
    const std::vector<ContactPoint2D>& Contacts() const;
    int ContactCount() const { return static_cast<int>(Contacts().size()); }

    bool exitReport = false; // set for exit reports: there are no contact points then

  private:
    mutable bool _contactsRead = false;
    mutable std::vector<ContactPoint2D> _contacts;
};

} // namespace engine
