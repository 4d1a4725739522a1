#pragma once
// The physics system: a Box2D world stepped at every fixed step, the 3D box triggers, and
// pointer events on 2D shapes. Add it to the engine after the input system:
//   engine.AddSystem(std::make_unique<PhysicsSystem2D>());
//
// A fixed step: transforms set by hand are pushed into the world, joints waiting to be made
// are made, the world steps, body poses are written back to their transforms, then contact
// reports go out to every enabled behaviour on both objects (and on a body's object when the
// shape sits below it):
//   OnCollisionEnter2D / Stay2D / Exit2D (solid shapes)
//   OnTriggerEnter2D / Stay2D / Exit2D   (when either shape is a trigger)
// Enter comes in the step two shapes first touch, Stay in every later step while they touch
// (not while the bodies sleep), Exit in the step they part. Contacts need a body on at least
// one side: static shapes do not report to each other; kinematic bodies report triggers with
// static and kinematic shapes, and collisions only with dynamic bodies. A shape that is
// disabled, or whose object is deactivated, leaves its contacts: the partner gets Exit at the
// next step, the deactivated object gets nothing more. A destroyed object leaves silently.
// Handlers may destroy or deactivate objects and add or remove bodies and shapes.
//
// Then the 3D box triggers report (OnTriggerEnter / Stay / Exit).
//
// Pointer areas (frame step 1): when the primary pointer goes down, every object with a 2D
// shape under it gets OnAreaPointerDown. While it is held, objects it moves onto get
// OnAreaPointerEnter and those it leaves OnAreaPointerExit, walked along the way it went since
// the last frame so a fast drag skips nothing. On release, the objects pressed get
// OnAreaPointerUp (wherever the release is), then those under it get OnAreaPointerExit.
// Points are taken through the main camera onto the z = 0 plane; triggers count; layer 2
// ("Ignore Raycast") does not.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace engine {

class PhysicsWorld2D;
class TriggerWorld3D;
class PointerAreas;

struct PhysicsConfig {
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool pointerAreas = true;
};

class PhysicsSystem2D : public EngineSystem {
  public:
    explicit PhysicsSystem2D(PhysicsConfig config = {});
    ~PhysicsSystem2D() override;

    // The physics system of the current engine, or null.
    static PhysicsSystem2D* Current();

    PhysicsWorld2D& World2D() { return *_world; }
    TriggerWorld3D& Triggers3D() { return *_triggers; }

    // One full fixed step of `dt` seconds (what the frame loop runs).
    void Simulate(float dt);
    // Contact reports on or off (on by default); off, the world steps without listening.
    void SetContactReports(bool on);

    SystemPhase Phase() const override { return SystemPhase::Physics; }
    void OnInput() override;
    void OnFixedStep(float fixedDelta) override;
    void OnShutdown() override;

  private:
    PhysicsConfig _config;
    std::unique_ptr<PhysicsWorld2D> _world;
    std::unique_ptr<TriggerWorld3D> _triggers;
    std::unique_ptr<PointerAreas> _pointer;
};

} // namespace engine
