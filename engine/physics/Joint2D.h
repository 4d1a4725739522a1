#pragma once
// Joints between the Rigidbody2D on this object and a connected body (or a fixed point of
// the world when there is none). Enabling the component makes the joint (at the next step,
// after moved transforms are pushed); disabling it removes the joint, as when a rope is cut.
// Changing a setting of a live joint remakes it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

class b2Joint;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Joint2D : public Component {
  public:
    ~Joint2D() override;

    Rigidbody2D* ConnectedBody() const { return _connected.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // A point in this object's local space.
    Vec2 Anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor);
    // A point in the connected body's local space, or in the world without one. While auto
    // configuration is on it is computed when the joint is made, so the joint starts relaxed.
    Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    bool AutoConfigureConnectedAnchor() const { return _autoConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool on);
    // The joint exists in the simulation now.
    bool IsActive() const { return _joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Joint2D() = default;
    void Remake();
    b2Joint* Native() const { return _joint; }

  private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* _physics = nullptr;
    b2Joint* _joint = nullptr;
    bool _registered = false;
    ObjectRef<Rigidbody2D> _connected;
    Vec2 _anchor{};
    Vec2 _connectedAnchor{};
    bool _autoConnectedAnchor = true;
    bool _enableCollision = false;
};

// Turns about the anchor (a pin, a hinge).
class HingeJoint2D : public Joint2D {
  public:
    bool UseLimits() const { return _useLimits; }
    void SetLimits(bool use, float lowerDegrees = 0, float upperDegrees = 0);
    float LowerLimit() const { return _lower; }
    float UpperLimit() const { return _upper; }
    bool UseMotor() const { return _useMotor; }
    // Degrees per second and newton-metres.
    void SetMotor(bool use, float speedDegrees = 0, float maxTorque = 10000);
    // Angle of this body relative to the connected one, from where it stood when the joint
    // was first made (degrees); remaking the joint keeps that reference.
    float JointAngle() const;

  private:
    friend class PhysicsWorld2D;
    bool _hasReference = false;
    float _referenceAngle = 0; // radians, connected minus this body
    bool _useLimits = false;
    float _lower = 0, _upper = 0;
    bool _useMotor = false;
    float _motorSpeed = 0, _maxMotorTorque = 10000;
};

// Keeps the two anchors at a distance: a rigid rod, or a rope when only the maximum holds.
class DistanceJoint2D : public Joint2D {
  public:
    float Distance() const { return _distance; } // world units
    void SetDistance(float distance);
    // On: the distance is measured when the joint is made.
    bool AutoConfigureDistance() const { return _autoDistance; }
    void SetAutoConfigureDistance(bool on);
    bool MaxDistanceOnly() const { return _maxOnly; }
    void SetMaxDistanceOnly(bool on);

  private:
    friend class PhysicsWorld2D;
    float _distance = 1;
    bool _autoDistance = true;
    bool _maxOnly = false;
};

} // namespace engine
