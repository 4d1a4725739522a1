#pragma once
// The lander: the first touch that begins launches it; then every frame the touches choose
// the rockets (right half: right rocket, left half or the middle: left rocket), and every
// physics step the firing rockets push the body and their flames and smoke follow.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"

namespace Mars {

enum class State : int32_t { Landed = 0, Flying = 1 };

// The emission settings of a smoke emitter: the rate the rockets switch on and off.
class EmissionModule {
  public:
    EmissionModule() = default;
    explicit EmissionModule(engine::ParticleEmitter* emitter) : _emitter(emitter) {}
    // Particles per second; nothing happens once the emitter is gone.
    void SetRateOverTime(float rate) const;
    float RateOverTime() const; // 0 without an emitter

  private:
    engine::ObjectRef<engine::ParticleEmitter> _emitter;
};

class PlayerController : public engine::Behaviour, public engine::Singleton<PlayerController> {
  public:
    static constexpr float Force = 10;     // thrust of one rocket, newtons
    static constexpr float FireSpeed = 10; // flame travel, in units of [0, 1] per second

    engine::ObjectRef<engine::Rigidbody2D> player;
    // The nozzles: each thrusts along its own local up axis.
    engine::ObjectRef<engine::SceneObject> rightRocket, leftRocket;
    // The flame pictures, slid out of their nozzles while they fire.
    engine::ObjectRef<engine::SceneObject> rightFire, leftFire;
    engine::ObjectRef<engine::ParticleEmitter> rightSmoke, leftSmoke;

    float offPosition = 0.129f; // flame's local height with its rocket off
    float onPosition = 0.007f;  // and fully on
    float rightPosition = 0;    // how far each flame is on, 0..1
    float leftPosition = 0;
    engine::Vec3 startPosRight, startPosLeft; // the flames' local positions at creation
    EmissionModule rightEmission, leftEmission;
    float emissionRate = 50; // smoke particles per second while a rocket fires

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // Sets the body's velocity to 1.2 x (1, 3) units per second.
    void launch();
    // Pushes the body with Force along the rocket's up axis for this physics step.
    void fireRightRocket();
    void fireLeftRocket();
    // The lander's position through the main camera, 0..1 per axis from the bottom-left.
    engine::Vec2 getViewport() const;

    bool FiringRight() const { return _firingRight; }
    bool FiringLeft() const { return _firingLeft; }
    State GetState() const { return _state; }

  private:
    void Fire(const engine::ObjectRef<engine::SceneObject>& rocket);

    bool _firingRight = false;
    bool _firingLeft = false;
    State _state = State::Landed;
};

} // namespace Mars
