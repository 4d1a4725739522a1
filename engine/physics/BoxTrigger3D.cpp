/*
 * Detects overlaps between axis-aligned 3D boxes and tells the behaviours on both owners when an
 * overlap starts, lasts and ends. Colliders join the current physics system's trigger world when
 * enabled and leave it when disabled. Each step sorts the bounds along x, marks overlapping pairs,
 * and delivers the resulting events. Pairs outlive a disable, so a later step can still report the
 * exit.
 */
#include "engine/physics/BoxTrigger3D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/TriggerWorld3D.h"

namespace engine {
namespace {

bool Alive(const Component& c) {
    return !c.IsDestroyed() && !c.Owner().IsDestroyed();
}
bool Live(const Component& c) {
    return Alive(c) && c.IsActiveAndEnabled();
}

} // namespace

Collider3D::~Collider3D() {
    if (_triggers) {
        _triggers->Remove(*this);
        // Remove drops pairs only for a collider already marked destroyed; this drops them in
        // either case, so no pair keeps a dangling pointer.
        _triggers->Forget(*this);
    }
}

void Collider3D::OnEnable() {
    if (auto* t = TriggerWorld3D::Current())
        t->Add(*this);
    else
        WarnNoPhysicsSystem();
}

void Collider3D::OnDisable() {
    if (_triggers) _triggers->Remove(*this);
}

Bounds3D BoxTrigger3D::WorldBounds() const {
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    Vec3 c = t.Position() + Vec3::Scale(center, scale);
    Vec3 h = Vec3::Scale(size, scale) * 0.5f;
    // A negative scale would swap min and max: size 2 at scale -3 gives a half extent of -3, made
    // 3 here.
    h = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    return {c - h, c + h};
}

TriggerWorld3D::~TriggerWorld3D() {
    for (Collider3D* c : _boxes)
        c->_triggers = nullptr;
    for (size_t i = 0; i < _pairs.Size(); ++i) {
        auto& p = _pairs.At(static_cast<uint32_t>(i));
        if (p.a && p.a->_triggers == this) p.a->_triggers = nullptr;
        if (p.b && p.b->_triggers == this) p.b->_triggers = nullptr;
    }
}

TriggerWorld3D* TriggerWorld3D::Current() {
    auto* s = PhysicsSystem2D::Current();
    return s ? &s->Triggers3D() : nullptr;
}

void TriggerWorld3D::Add(Collider3D& c) {
    if (std::find(_boxes.begin(), _boxes.end(), &c) != _boxes.end()) return;
    c._triggers = this;
    // Given once and kept across re-enabling, so ordering stays stable; 0 means not yet given.
    if (!c._order) c._order = _nextOrder++;
    _boxes.push_back(&c);
}

void TriggerWorld3D::Remove(Collider3D& c) {
    _boxes.erase(std::remove(_boxes.begin(), _boxes.end(), &c), _boxes.end());
    if (!Alive(c)) _pairs.Forget(&c); // destroyed: leaves silently
}

void TriggerWorld3D::Forget(Collider3D& c) {
    _pairs.Forget(&c);
}

void TriggerWorld3D::Step() {
    _entries.clear();
    // Remove erases from the member list, so the loop walks a copy.
    auto boxes = _boxes;
    for (Collider3D* c : boxes) {
        if (!Alive(*c)) {
            Remove(*c);
            continue;
        }
        if (c->IsActiveAndEnabled()) _entries.push_back({c->WorldBounds(), c});
    }
    // Sweep along x: only boxes whose x ranges overlap are compared.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        return a.bounds.min.x < b.bounds.min.x ||
               (a.bounds.min.x == b.bounds.min.x && a.c->Order() < b.c->Order());
    });
    _pairs.ClearTransient();
    for (size_t i = 0; i < _entries.size(); ++i)
        for (size_t j = i + 1; j < _entries.size(); ++j) {
            // Starts are sorted, so later boxes cannot overlap in x either. Ranges that only
            // touch, such as 0 to 1 and 1 to 2, do not count.
            if (_entries[j].bounds.min.x >= _entries[i].bounds.max.x) break;
            if (!_entries[i].bounds.Overlaps(_entries[j].bounds)) continue;
            Collider3D* a = _entries[i].c;
            Collider3D* b = _entries[j].c;
            // Keeps one key per pair, whichever box comes first along x.
            if (b->Order() < a->Order()) std::swap(a, b);
            ++_pairs.Get(a, b, true).transient;
        }
    _pairs.Evaluate(_events, [](const auto&) { return true; });
    for (const auto& ev : _events)
        for (int side = 0; side < 2; ++side) {
            auto& p = _pairs.At(ev.pair);
            Collider3D* self = side ? p.b : p.a;
            Collider3D* other = side ? p.a : p.b;
            // Marks the side that was told of Enter: 1 for a, 2 for b. A side that missed Enter
            // gets no Stay or Exit.
            uint8_t bit = side ? 2 : 1;
            if (!self || !other) continue;
            if (ev.phase == ContactPhase::Enter) {
                if (!Live(*self) || !Live(*other)) continue;
                p.entered |= bit;
            } else if (ev.phase == ContactPhase::Stay) {
                if (!(p.entered & bit) || !Live(*self) || !Live(*other)) continue;
            } else {
                if (!(p.entered & bit)) continue;
                // Cleared before the checks below, so a skipped exit is not retried. A collider
                // that was merely disabled still gets its exit while its owner is active.
                p.entered &= static_cast<uint8_t>(~bit);
                if (!Alive(*self) || !self->Owner().ActiveInHierarchy() || !Alive(*other)) continue;
            }
            Deliver(*self, *other, ev.phase);
        }
    // Events refer to pairs by index, so compacting waits until delivery is over.
    _pairs.Compact();
}

void TriggerWorld3D::Deliver(Collider3D& self, Collider3D& other, ContactPhase phase) {
    World::ForEachBehaviour(self.Owner(), [&](Behaviour& b) {
        if (phase == ContactPhase::Enter)
            b.OnTriggerEnter(other);
        else if (phase == ContactPhase::Stay)
            b.OnTriggerStay(other);
        else
            b.OnTriggerExit(other);
    });
}

} // namespace engine
