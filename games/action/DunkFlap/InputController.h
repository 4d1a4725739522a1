#pragma once
// Turns taps into wing beats: the first tap releases the ball, every later one sets its
// velocity to a fixed kick up and toward the hoop's side. Taps with the ball at or above the
// top limit are ignored, so it cannot be driven off the top. The taps made before the first
// spin has ended each spin the ball a little more.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Rigidbody2D.h"

namespace DunkFlap {

class InputController : public engine::Behaviour, public engine::Singleton<InputController> {
  public:
    // Seconds a spin lasts; degrees per second of a spin toward the right (left: negated).
    static constexpr float kSpinTime = 0.5f;
    static constexpr float kSpinSpeed = 400;

    engine::ObjectRef<engine::SceneObject> ballHandle;
    engine::ObjectRef<engine::Rigidbody2D> ballRb; // kinematic until the first tap
    float upSpeed = 0;                             // world units per second
    float directionSpeed = 0;                      // world units per second, toward the hoop
    float topLimit = 0;                            // world height from which taps are ignored
    bool isBehind = false;                         // the hoop stands on the left: kicks go left

    void Awake() override;
    void Update() override;

    void ReleaseTheBall();
    engine::Routine RotateTheBall(float multiplier, bool dont);

    // The velocity a kick gives.
    engine::Vec2 Kick() const;
    bool InitialRotationDone() const { return _initialRotation; }

  private:
    bool _initialRotation = false;
};

} // namespace DunkFlap
