#pragma once
// Pointer events on 2D shapes (see PhysicsSystem2D.h for the rules). Engine-internal.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class PhysicsWorld2D;
class SceneObject;

class PointerAreas {
  public:
    explicit PointerAreas(PhysicsWorld2D& world) : _world(world) {}

    // Once per frame, after this frame's input was read.
    void Update();

  private:
    using Objects = std::vector<ObjectRef<SceneObject>>;
    void ObjectsAt(Vec2 world, Objects& out);
    // Enters and exits along the way from `from` to `to`, sampled every `step` units.
    void Walk(Vec2 from, Vec2 to, float step);
    void Release();
    static void Send(const Objects& objects, void (Behaviour::*hook)());

    PhysicsWorld2D& _world;
    Objects _hovered;
    Objects _pressed;
    Vec2 _last{};
    bool _tracking = false;
    bool _warned = false;
    std::vector<class Collider2D*> _scratch;
};

} // namespace engine
