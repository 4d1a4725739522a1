#pragma once
// The blade that sweeps through the rope where it is cut, leaving a short streak.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/render/TrailRenderer.h"

namespace BasketFall {

class NinjaEffect : public engine::Behaviour {
  public:
    static constexpr float kSweepSeconds = 0.3f;

    engine::ObjectRef<engine::TrailRenderer> trail;

    void Start() override;

    // Sweeps from where the blade is to 10 units left of the cut point, then puts the streak out.
    void StartMove(engine::Vec3 ballPos);
    engine::Routine Move(engine::Vec3 ballPos);
    // Back to its starting place with the streak on; a sweep under way stops.
    void ResetNinja();

    engine::Vec3 OrgPos() const { return _orgPos; }
    bool Sweeping() const { return _sweeping; }

  private:
    void Remember();

    engine::Vec3 _orgPos;
    bool _remembered = false;
    bool _sweeping = false;
    engine::RoutineHandle _move;
};

} // namespace BasketFall
