#pragma once
// The 3D box triggers of PhysicsSystem2D: a sweep over the boxes' x extents each fixed step,
// then enter / stay / exit reports. Engine-internal.
#include <vector>

#include "engine/physics/BoxTrigger3D.h"
#include "engine/physics/ContactPairs.h"

namespace engine {

class TriggerWorld3D {
  public:
    TriggerWorld3D() = default;
    ~TriggerWorld3D();
    TriggerWorld3D(const TriggerWorld3D&) = delete;
    TriggerWorld3D& operator=(const TriggerWorld3D&) = delete;

    // The triggers of the current engine's physics system, or null.
    static TriggerWorld3D* Current();

    void Add(Collider3D& c);
    void Remove(Collider3D& c);
    void Forget(Collider3D& c);
    size_t Count() const { return _boxes.size(); }

    void Step();

  private:
    struct Entry {
        Bounds3D bounds;
        Collider3D* c;
    };
    void Deliver(Collider3D& self, Collider3D& other, ContactPhase phase);

    std::vector<Collider3D*> _boxes;
    std::vector<Entry> _entries;
    ContactPairs<Collider3D> _pairs;
    std::vector<ContactPairs<Collider3D>::Event> _events;
    uint64_t _nextOrder = 1;
};

} // namespace engine
