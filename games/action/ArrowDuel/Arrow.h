#pragma once
// An arrow: it sits on the bow without a body, flies under gravity once shot, points along its
// path, and sticks in the first archer it strikes. A wall or the ground only counts as a miss.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace ArrowDuel {

class Arrow : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::Rigidbody2D> body; // none while on the bow
    bool winnerArrow = false;                    // shot by the player: wins when it strikes
    bool flying = false;                         // from the shot until it sticks

    // Leaves the bow along its local x axis at `force` world units per second.
    void shoot(float force);
    // Each frame while flying: turn the arrow along its velocity.
    engine::Routine follow();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // What it struck (set at the strike), and its velocity then.
    engine::SceneObject* Target() const { return _target.Get(); }
    engine::Vec2 ImpactVelocity() const { return _impactVelocity; }

  private:
    // One frame after a strike: stop, lose the body, stay in the target.
    void Stick();

    engine::ObjectRef<engine::SceneObject> _target;
    engine::Vec2 _impactVelocity;
};

} // namespace ArrowDuel
