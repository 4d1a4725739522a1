/*
 * Bridges the rigid body component to its Box2D body, which exists while the component is
 * registered with a physics world. Setters store the value in a field and pass it on if there is a
 * body, so settings made earlier take effect when the world creates one. Angles are degrees at the
 * interface and radians inside. Position and rotation setters move both transform and body,
 * whereas MovePosition and MoveRotation leave a target for the next sync.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {
namespace {

b2BodyType ToB2Type(RigidbodyType2D t) {
    return t == RigidbodyType2D::Kinematic ? b2_kinematicBody
           : t == RigidbodyType2D::Static  ? b2_staticBody
                                           : b2_dynamicBody;
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    // RemoveBody ignores a body that is no longer registered, so this is harmless after OnDisable.
    if (_physics) _physics->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (auto* w = PhysicsWorld2D::Current())
        w->AddBody(*this);
    else
        WarnNoPhysicsSystem();
}

void Rigidbody2D::OnDisable() {
    if (_physics) _physics->RemoveBody(*this);
}

// Has to run again after anything that makes Box2D recompute the mass from densities, such as
// adding fixtures or changing the body type.
void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    _body->ResetMassData(); // from the shapes' densities
    if (_autoMass) return;
    b2MassData md;
    _body->GetMassData(&md);
    float m = _mass > 0 ? _mass : 1e-4f;
    if (md.mass > 0) {
        // Inertia grows in proportion to mass: shapes giving mass 2 and inertia 3, with a wanted
        // mass of 6, end at 3 * 6 / 2 = 9.
        md.I *= m / md.mass; // same distribution, new total
    } else {
        // No shape with area: inertia of a disc of radius 0.5 at the origin.
        md.center = b2Vec2_zero;
        // A disc has inertia m * r * r / 2, which for r = 0.5 is 0.125 * m.
        md.I = 0.125f * m;
    }
    md.mass = m;
    _body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) return;
    _type = type;
    if (!_body) return;
    _body->SetType(ToB2Type(type));
    // SetType resets the mass data, so a mass set by hand must be applied again.
    ApplyMass();
    if (type != RigidbodyType2D::Static) _body->SetAwake(true);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!_body) return _velocity;
    // A MovePosition in flight shows the velocity the body keeps, not the one moving it.
    return _moving ? _velocityBeforeMove : FromB2(_body->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    _velocity = v;
    if (!_body) return;
    // PullBody restores this value after the step, so without the update the new velocity would be
    // lost.
    if (_moving) _velocityBeforeMove = v;
    _body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::AngularVelocity() const {
    float w = !_body    ? _angularVelocity
              : _moving ? _angularBeforeMove
                        : _body->GetAngularVelocity();
    return w * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond * kDeg2Rad;
    if (!_body) return;
    // As in SetVelocity, the value to be restored after the move must change too.
    if (_moving) _angularBeforeMove = _angularVelocity;
    _body->SetAngularVelocity(_angularVelocity);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        _body->SetAwake(true);
    }
}

float Rigidbody2D::Mass() const {
    // With automatic mass the real value comes from the shapes and is known to Box2D alone;
    // otherwise the stored setting is returned, even for a body that is not dynamic.
    if (_body && _autoMass && _body->GetType() == b2_dynamicBody) return _body->GetMass();
    return _mass;
}

void Rigidbody2D::SetMass(float mass) {
    _mass = std::max(mass, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    _autoMass = useAutoMass;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = drag;
    if (_body) _body->SetLinearDamping(std::max(0.f, drag));
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (_body) _body->SetAngularDamping(std::max(0.f, drag));
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (!_body) return;
    _body->SetFixedRotation(freeze);
    // SetFixedRotation recomputes the mass from densities, so a set mass is put back.
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    _bullet = bullet;
    if (_body) _body->SetBullet(bullet);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    _sleepingAllowed = allowed;
    if (_body) _body->SetSleepingAllowed(allowed);
}

Vec2 Rigidbody2D::Position() const {
    return _body ? FromB2(_body->GetPosition()) : GetTransform().Position().xy();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    Transform& t = GetTransform();
    t.SetPosition(Vec3(position, t.Position().z));
    // The next sync sees the transform move and carries the body along.
    if (_body && _physics) {
        // Moves the body at once, so Position() is right before the next sync. Updating
        // _syncedPosition as well keeps PushBody from treating the change as a second teleport.
        _body->SetTransform(ToB2(position), _body->GetAngle());
        if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
        _syncedPosition = t.Position().xy();
    }
}

float Rigidbody2D::Rotation() const {
    return (_body ? _body->GetAngle() : PlanarAngle(GetTransform())) * kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = GetTransform();
    float current = PlanarAngle(t);
    // Turns by the difference about the world's z axis, which keeps a tilt. From 30 to 90 degrees
    // it adds 60.
    float delta = degrees * kDeg2Rad - current;
    t.SetRotation(Quat::AngleAxis(delta * kRad2Deg, {0, 0, 1}) * t.Rotation());
    if (_body && _physics) {
        _body->SetTransform(_body->GetPosition(), degrees * kDeg2Rad);
        if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
        _syncedPlanarAngle = PlanarAngle(t);
        _syncedRotation = t.Rotation();
        // Body and planar angle are stored apart because they may differ by whole turns: after
        // asking for 450 degrees the body holds 450, while the transform may read 90.
        _syncedBodyAngle = degrees * kDeg2Rad;
    }
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Takes effect when PushBody next runs with a body present; a later call before then replaces
    // the target.
    _moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    _moveAngle = degrees * kDeg2Rad;
}

// Without a body the push is dropped, not saved for later. An impulse changes the velocity at
// once, while a force acts over the next step; both wake the body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        _body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        _body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyAngularImpulse(torque, true);
    else
        _body->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    // Includes the part due to spin. Without a body just the stored linear velocity is returned.
    return _body ? FromB2(_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : _velocity;
}

bool Rigidbody2D::IsSleeping() const {
    return _body ? !_body->IsAwake() : false;
}

void Rigidbody2D::Sleep() {
    if (_body) _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

} // namespace engine
