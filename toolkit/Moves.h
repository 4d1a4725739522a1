#pragma once
// The scene's tween host: runs every `Move` and delayed call as a routine of its object, on
// real (unscaled) time measured once per frame. One per scene that uses tweens; the most
// recently created host is `Moves::instance`, and its routines end with its scene.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "toolkit/Curve.h"

class Move;

class Moves : public engine::Behaviour {
  public:
    static inline engine::ObjectRef<Moves> instance;
    // Real seconds between the last two frames, updated by the host before routines resume.
    static inline float DeltaTime = 0;

    toolkit::Curve popIn, slowDown; // authored per scene

    void Awake() override;
    void Update() override;

    // Starts the frame routine of a move as it is set (no change flags, no refresh).
    static engine::RoutineHandle startMove(std::shared_ptr<Move> move);
    // Invokes func on the next frame.
    static engine::RoutineHandle executeWithDelay(std::function<void()> func);
    // Invokes func once `delay` seconds of real time have passed; at once, before returning,
    // when delay is 0 or less.
    static engine::RoutineHandle executeWithDelay(std::function<void()> func, float delay);

  private:
    // Real time at the previous frame, read from the engine's clock in double precision so
    // the frame times stay exact after hours of play.
    double _lastTime = 0;
};
