#pragma once
// Queries and settings of the 2D physics world of the running PhysicsSystem2D. Without one
// the queries find nothing.
//
// Ray tests see solid shapes only: triggers are skipped. A ray that starts inside a shape
// hits it at the origin (distance 0, normal against the ray). Edges with a radius are hit on
// their rounded band. The shapes' current transforms are pushed into the world first.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
    ObjectRef<Collider2D> collider;
    Vec2 point;         // world units
    Vec2 normal;        // unit, facing back along the ray
    float distance = 0; // from the origin, world units

    SceneObject* Object() const;
    Rigidbody2D* Rigidbody() const;
};

class Physics2D {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    // Every layer but 2 ("Ignore Raycast").
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // First solid shape along the ray from `origin` in `direction` (any length, not zero),
    // within `distance` (unlimited by default), on the layers of `layerMask`.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                               float distance = kInfinity,
                                               uint32_t layerMask = kDefaultRaycastLayers);
    // Shapes (triggers included) containing the point, in the order they were enabled.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);

    // The collision matrix: which layers meet (all by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // World gravity, units per second squared; (0, -9.81) by default.
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
};

} // namespace engine
