/*
 * Drives the 2D world, the 3D triggers and the pointer areas from the engine's callbacks. Each
 * fixed step runs the 2D world before the 3D triggers, while pointer areas update on input and
 * read that same 2D world.
 */
#include "engine/physics/PhysicsSystem2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PointerAreas.h"
#include "engine/physics/TriggerWorld3D.h"

namespace engine {

PhysicsSystem2D::PhysicsSystem2D(PhysicsConfig config)
    : _config(config), _world(std::make_unique<PhysicsWorld2D>(config)),
      _triggers(std::make_unique<TriggerWorld3D>()),
      _pointer(std::make_unique<PointerAreas>(*_world)) {}

PhysicsSystem2D::~PhysicsSystem2D() = default;

PhysicsSystem2D* PhysicsSystem2D::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem2D>() : nullptr;
}

void PhysicsSystem2D::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    _world->Step(dt);
    _triggers->Step();
}

void PhysicsSystem2D::SetContactReports(bool on) {
    _world->SetReports(on);
}

void PhysicsSystem2D::OnInput() {
    if (_config.pointerAreas) _pointer->Update();
}

void PhysicsSystem2D::OnFixedStep(float fixedDelta) {
    Simulate(fixedDelta);
}

void PhysicsSystem2D::OnShutdown() {}

} // namespace engine
