#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the sibling
// order of its children (later siblings are drawn on top in UI).
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return _owner; }

    // Hierarchy. A null parent makes the object a root. `keepWorld` keeps its world pose.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Parent() const { return _parent; }
    SceneObject* ParentObject() const;
    size_t ChildCount() const { return _children.size(); }
    Transform& Child(size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling(); // bring to the front of its siblings
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;
    Transform* Root();

    // Local pose.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) { _localRotation = q; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { _localRotation = Quat::Euler(deg); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }

    // World pose.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 LossyScale() const;

    // Directions of the local axes in world space.
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    // Rotates by Euler degrees around the local axes.
    // Renormalised so many small turns (a spinning sun) never shrink the rotation.
    void Rotate(Vec3 deg) { _localRotation = (_localRotation * Quat::Euler(deg)).Normalized(); }
    // Turns forward (+z) toward a world point.
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();

    SceneObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
};

} // namespace engine
