#pragma once
// The hoop: picks one of its preset places when it starts. The scene is built with the ball
// on the right and the hoop on the left facing right; a place on the right mirrors both, the
// hoop by a half turn about the vertical axis (its colliders turn with it). The net squeezes
// and springs back when the ball touches it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace DunkFlap {

class Hoop : public engine::Behaviour, public engine::Singleton<Hoop> {
  public:
    // Seconds of each half of the net's squeeze, and how far it shrinks and lifts over one.
    static constexpr float kNetPhase = 0.05f;
    static constexpr float kNetShrink = 0.25f;
    static constexpr float kNetLift = 0.2f;

    engine::ObjectRef<engine::SceneObject> NetHandle;
    std::vector<engine::Vec2> positions; // the preset places (world)
    engine::Vec3 startPos{};             // the net's local rest position and scale
    engine::Vec3 startScale{1, 1, 1};

    void Awake() override;
    void Start() override;

    // One of the preset places; the hoop's own place when there are none.
    engine::Vec2 GetRandom() const;
    void PlayNetAnim();
    bool NetAnimating() const { return _netAnim.IsValid(); }

  private:
    engine::Routine NetAnim();
    // Moves and scales the net by a share of a phase: squeezing when `squeeze`, else back.
    void StepNet(float share, bool squeeze);

    engine::RoutineHandle _netAnim;
};

} // namespace DunkFlap
