#pragma once
// The scene's tween host: runs every `Move` and delayed call as a routine of its object, on
// real (unscaled) time measured once per frame. The host comes with the engine: the first move
// or delayed call of a scene makes one in that scene when none is there, so no scene has to
// remember to build it, and its routines end with its scene. A scene that authors the host's
// curves asks for it with `Host()` while it builds. The live host and the frame time are kept
// per engine, so a new engine starts without either.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "toolkit/Curve.h"

class Move;

class Moves : public engine::Behaviour {
  public:
    // The current engine's live host: the most recently created one, or none. A view of the
    // engine's state; it holds nothing itself.
    class InstanceRef {
      public:
        Moves* Get() const;
        explicit operator bool() const { return Get() != nullptr; }
        Moves* operator->() const { return Get(); }
        void Reset();
        InstanceRef& operator=(engine::ObjectRef<Moves> host);
    };
    static inline InstanceRef instance;

    // Real seconds between the last two frames, updated by the host before routines resume.
    static float DeltaTime();

    toolkit::Curve popIn, slowDown; // authored per scene

    // The host that serves the current scene, made (as an object named "Moves") when the scene
    // has none yet. A host kept across scene loads serves only the scene it was registered in;
    // the next scene gets its own, so its moves end with it. Null without an engine.
    static Moves* Host();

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
    // Becomes the live host; `deltaTime` is the frame time moves read until its first update.
    void Register(float deltaTime);

    // Real time at the previous frame, read from the engine's clock in double precision so
    // the frame times stay exact after hours of play.
    double _lastTime = 0;
    bool _registered = false;
};
