#pragma once
// The basket: its pull area draws a ball near its axis in, and after every fall it slides to
// another of its eleven places.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AnimationPlayer.h"

namespace BasketFall {

// The force on a ball at `offset` (ball minus basket) from a basket of strength `kudret`.
engine::Vec2 PullForce(engine::Vec2 offset, float kudret);

class Hoop : public engine::Behaviour {
  public:
    static constexpr std::array<float, 11> kPositions{-1.6f, -1.1f, -0.9f, -0.6f, -0.3f, 0,
                                                      0.3f,  0.6f,  0.9f,  1.1f,  1.6f};
    static constexpr float kMoveSeconds = 0.5f;

    float kudret = 0;
    engine::ObjectRef<engine::AnimationPlayer> netAnimator;
    engine::ObjectRef<engine::SceneObject> hoop; // the ring

    void OnTriggerStay2D(engine::Collider2D& other) override;

    void ChangeHoopPosition();
    engine::Routine Move(float x);

    float LastPos() const { return _lastPos; }
    bool Moving() const { return _moving; }

  private:
    float _lastPos = 0;
    bool _moving = false;
    engine::RoutineHandle _move;
};

} // namespace BasketFall
