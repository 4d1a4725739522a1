#pragma once
// The ball on its rope: hung from the pivot at one of four starting angles it swings under
// strong gravity; cut loose it flies on along its swing under weak gravity. Entering the
// basket's scoring area wins (once per hanging, however often it bounces out and back in);
// entering the floor loses.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace BasketFall {

class Ball : public engine::Behaviour {
  public:
    // Degrees about the view axis, counter-clockwise positive.
    static constexpr std::array<float, 4> kStartAngles{50, -50, 60, -60};
    static constexpr float kRopeLength = 1.2f;
    static constexpr float kSwingGravityScale = 2;
    static constexpr float kFlightGravityScale = 0.5f;
    static constexpr float kSpinSpeed = 300; // degrees per second, a picture effect only

    engine::ObjectRef<engine::SceneObject> ballHolder; // the rope's pivot
    engine::ObjectRef<engine::TrailRenderer> trail;
    engine::ObjectRef<engine::Rigidbody2D> rb;
    engine::ObjectRef<engine::DistanceJoint2D> joint;
    engine::ObjectRef<engine::Renderer> sprite; // on a child that spins

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Hangs the ball at a random starting angle.
    void ResetBall();
    // Hangs the ball at `angle` degrees: at rest, 1.2 below the pivot turned by that angle.
    void Hang(float angle);
    static float GetRandom();
    // Cuts it loose.
    void Dive();
    void DestroyBall();
    void Fail();

    // Since the last hanging: it entered the basket, it reached the floor.
    bool Scored() const { return _scored; }
    bool Fell() const { return _fell; }
    float StartAngle() const { return _angle; }

  private:
    bool _scored = false;
    bool _fell = false;
    float _angle = 0;
};

} // namespace BasketFall
