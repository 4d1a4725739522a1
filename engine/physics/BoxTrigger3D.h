#pragma once
// The 3D trigger kind: axis-aligned boxes that report overlaps between each other
// (OnTriggerEnter / Stay / Exit with the other box) once per fixed step. They are placed by
// their transform alone (no bodies, no forces): set the position and the next step sees it.
// An overlap that exists when a box is enabled is reported at the next step. Boxes that only
// touch face to face do not overlap. Rotation is ignored; scale applies.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TriggerWorld3D;

struct Bounds3D {
    Vec3 min, max;
    bool Overlaps(const Bounds3D& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
};

class Collider3D : public Component {
  public:
    ~Collider3D() override;
    // World-space bounds now.
    virtual Bounds3D WorldBounds() const = 0;
    uint64_t Order() const { return _order; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider3D() = default;

  private:
    friend class TriggerWorld3D;
    TriggerWorld3D* _triggers = nullptr;
    uint64_t _order = 0;
};

class BoxTrigger3D : public Collider3D {
  public:
    Vec3 center{};      // local offset (scaled by the object's scale)
    Vec3 size{1, 1, 1}; // local size (scaled by the object's scale)

    Bounds3D WorldBounds() const override;
};

} // namespace engine
