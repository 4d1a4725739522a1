/*
 * Holds joint settings and has the physics world remake the joint whenever one changes. Setters
 * store their value and call Remake, which acts only while the joint is registered with a world;
 * before that, values are merely kept. Enabling and disabling add and remove the joint.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() {
    if (_physics) _physics->RemoveJoint(*this);
}

void Joint2D::OnEnable() {
    if (auto* w = PhysicsWorld2D::Current())
        w->AddJoint(*this);
    else
        WarnNoPhysicsSystem();
}

void Joint2D::OnDisable() {
    if (_physics) _physics->RemoveJoint(*this);
}

void Joint2D::Remake() {
    if (_physics && _registered) _physics->RemakeJoint(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connected = body;
    Remake();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    _anchor = anchor;
    Remake();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    _connectedAnchor = anchor;
    // An anchor given by hand switches off automatic placement.
    _autoConnectedAnchor = false;
    Remake();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    _autoConnectedAnchor = on;
    Remake();
}

void Joint2D::SetEnableCollision(bool on) {
    _enableCollision = on;
    Remake();
}

void HingeJoint2D::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    _useLimits = use;
    // Limits may come in either order: 45 and -30 are stored as -30 to 45.
    _lower = std::min(lowerDegrees, upperDegrees);
    _upper = std::max(lowerDegrees, upperDegrees);
    Remake();
}

void HingeJoint2D::SetMotor(bool use, float speedDegrees, float maxTorque) {
    _useMotor = use;
    _motorSpeed = speedDegrees;
    _maxMotorTorque = std::max(0.f, maxTorque);
    Remake();
}

float HingeJoint2D::JointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(Native());
    // Box2D measures radians counter-clockwise, so the flipped sign reports clockwise as positive:
    // 0.5 becomes about -28.6 degrees. Without a native joint the angle reads 0.
    return j ? -j->GetJointAngle() * kRad2Deg : 0.f;
}

void DistanceJoint2D::SetDistance(float distance) {
    _distance = std::max(0.f, distance);
    _autoDistance = false;
    Remake();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    _autoDistance = on;
    Remake();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    _maxOnly = on;
    Remake();
}

} // namespace engine
