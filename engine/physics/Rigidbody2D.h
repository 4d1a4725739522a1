#pragma once
// A 2D physics body. Shapes (Collider2D) on its object and below it move with it. The body
// follows its transform when the transform is set (a teleport, pushed before the next step)
// and writes its pose back to the transform after every step. Units: world units (metres),
// seconds, kilograms; angles in degrees at this interface.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BehaviourList.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    // Switchable at run time; the velocity is kept from kinematic to dynamic.
    RigidbodyType2D BodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);

    Vec2 Velocity() const; // units per second
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const; // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Kilograms (default 1); the shapes' densities only shape the inertia unless auto mass is on.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return _autoMass; }
    void SetUseAutoMass(bool useAutoMass);
    float Drag() const { return _drag; } // linear damping per second
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; } // default 0.05
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too (static ones always are).
    bool IsBullet() const { return _bullet; }
    void SetBullet(bool bullet);
    bool SleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    // The body's own pose (world units; degrees). Setting it moves the transform too.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves to the target during the next step (sweeping through what lies between),
    // leaving the velocity as it was.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    // Force: newtons, over the next step. Impulse: newton-seconds, at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Newton-metres (or their impulse), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    void ApplyMass();

    PhysicsWorld2D* _physics = nullptr;
    b2Body* _body = nullptr;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    Vec2 _velocity{};           // kept while there is no body
    float _angularVelocity = 0; // radians per second, kept while there is no body
    float _gravityScale = 1;
    float _mass = 1;
    bool _autoMass = false;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _bullet = false;
    bool _sleepingAllowed = true;
    uint64_t _order = 0;
    bool _registered = false;
    // Transform pose at the last sync (to see when the transform was set by hand).
    Vec2 _syncedPosition{};
    float _syncedPlanarAngle = 0;
    float _syncedBodyAngle = 0;
    Quat _syncedRotation{};
    // A pending MovePosition / MoveRotation and the velocities to restore after it.
    std::optional<Vec2> _moveTarget;
    std::optional<float> _moveAngle; // radians
    std::optional<Vec2> _movedTo;    // the targets of the step under way
    std::optional<float> _turnedTo;
    Vec2 _velocityBeforeMove{};
    float _angularBeforeMove = 0;
    bool _moving = false;
    BehaviourList _behaviours; // of the owner, for reports from shapes below it
};

} // namespace engine
