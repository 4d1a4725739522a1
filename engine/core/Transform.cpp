/*
 * Maintains the parent and child links and derives world poses from them. Only local values are
 * stored: each world read climbs the parents, and each world write is converted back to local, so
 * moving a parent carries its children along without touching them. An attached transform is
 * listed either in its parent's children or among the world's roots, and code that detaches one
 * must list it again or free it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

SceneObject* Transform::ParentObject() const {
    return _parent ? &_parent->_owner : nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

void Transform::DetachFromParent() {
    if (_parent) {
        auto& c = _parent->_children;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        _parent = nullptr;
    } else {
        _owner._world.RemoveRoot(_owner);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return; // would make a cycle
    // The world pose depends on the old parent, so it must be read before detaching.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = _owner.ActiveInHierarchy();
    DetachFromParent();
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else
        _owner._world.AddRoot(_owner);
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        // A world scale of 6 under a parent scale of 2 gives a local 3. When the parent's scale is
        // almost 0, the world value is kept instead of dividing by it.
        _localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // Comes last, because hooks may run here and should see the finished links and pose.
    _owner._world.OnParentChanged(_owner, wasActive);
}

int Transform::SiblingIndex() const {
    if (_parent) {
        const auto& list = _parent->_children;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    const auto& roots = _owner._world.Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &_owner) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        auto& c = _parent->_children;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        // Clamped after the removal, so the largest valid index equals the number of other
        // siblings and means the end.
        index = std::clamp(index, 0, static_cast<int>(c.size()));
        c.insert(c.begin() + index, this);
    } else {
        _owner._world.RemoveRoot(_owner);
        _owner._world.AddRoot(_owner, index);
    }
}

void Transform::SetAsLastSibling() {
    // Larger than any real sibling count, so it lands at the end.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move, then the same for each parent. With position x 10, scale 2
    // and no rotation, local x 1 becomes 12.
    Vec3 p = _localPosition + _localRotation * Vec3::Scale(_localScale, local);
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost parent first, the reverse of TransformPoint: 12 goes back to (12 - 10)
    // / 2 = 1. An axis scaled to almost 0 cannot be undone and gives 0.
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 r = _localRotation.Inverse() * (p - _localPosition);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.f; };
    return {div(r.x, _localScale.x), div(r.y, _localScale.y), div(r.z, _localScale.z)};
}

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat q) {
    _localRotation = _parent ? _parent->Rotation().Inverse() * q : q;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under rotated parents
// with uneven scale.
Vec3 Transform::LossyScale() const {
    return _parent ? Vec3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - Position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

} // namespace engine
