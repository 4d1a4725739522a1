#pragma once
// A tween of one object's position, scale and layout rectangle over real time:
//
//   auto m = Move::Create(card);
//   m->obj.endScale = {0, 1, 1};
//   m->animTime = 0.2f;
//   m->callback.push_back([] { ... });
//   m->run();
//
// A move is shared: its routine on the `Moves` host keeps it alive while it runs, so the
// caller may drop its pointer, or keep it to pause or stop the move.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Curve.h"

class Moves;

// Which position a move animates.
enum class MoveType : int32_t { NONE = 0, WORLD = 1, LOCAL = 2, ANCHORED = 3 };

struct ObjectProperties {
    engine::ObjectRef<engine::SceneObject> obj;
    engine::Vec3 startPosition, endPosition;           // world
    engine::Vec3 startLocalPosition, endLocalPosition; // relative to the parent
    engine::Vec3 startScale, endScale;                 // local
    engine::Quat startRotation, endRotation;           // recorded only; never animated
};

// Values of the target's layout rectangle (all in its parent's rectangle units).
struct RectProperties {
    engine::ObjectRef<engine::ui::RectTransform> rect; // none when the target has none
    engine::Vec2 startPosition, endPosition;           // anchored position
    engine::Vec2 startAnchMin, startAnchMax, startPivot;
    engine::Vec2 endAnchMin, endAnchMax, endPivot;
    engine::Vec2 startSize, endSize; // size delta
};

class Move : public std::enable_shared_from_this<Move> {
    struct Key {};

  public:
    // Captures the target's current values (and its layout rectangle's, when it has one) as
    // both start and end.
    static std::shared_ptr<Move> Create(engine::SceneObject& o);
    Move(Key, engine::SceneObject& o);

    toolkit::Curve curveX, curveY, curveZ; // per-axis shaping of the 3D values, after `curve`
    toolkit::Curve curve;                  // normalised time (0..1) to progress
    // Applied to the progress after `curve` (the popups' overshooting ease-in); none is the
    // identity.
    toolkit::Curve ease;
    ObjectProperties obj;
    RectProperties rect;
    MoveType moveType = MoveType::NONE;
    bool resetStartValues = true; // re-read the start values from the target at run()
    float animTime = 0;           // seconds of real time; 0 or less jumps to the end at once
    float delay = 0;              // seconds of game time before the first frame
    std::vector<std::function<void()>> callback; // invoked once when the move completes
    // Change flags, computed by run(): the property's start and end values differ.
    bool worldPos = false, localPos = false, scale = false, anchPos = false, anchMin = false,
         anchMax = false, pivot = false, size = false;
    engine::RoutineHandle action; // the running frame routine
    bool paused = false;          // time stands still; the values are still written

    // Computes the change flags, refreshes the start values and starts the frame routine on
    // the `Moves` host. Invalid handle when there is no host or the move already ended.
    engine::RoutineHandle run();
    void start() { run(); }
    // Stops the routine: no callback, the target keeps the values of the last frame.
    void stop();
    void pause() { paused = true; }
    void resume() { paused = false; }

    // Writes the values at progress p (used by the frame routine).
    void Apply(float p);

  private:
    friend class Moves;
    engine::ObjectRef<Moves> _host;
};

// Several moves started and stopped together, in list order.
class MoveAnimation {
  public:
    std::vector<std::shared_ptr<Move>> moves;
    void addSubAnimation(std::shared_ptr<Move> m) { moves.push_back(std::move(m)); }
    void startAnimation();
    void stopAnimation();
};
