#pragma once
// The snake: held down it grows straight up, with a joint at every height that matches the
// terrain's segments; let go it falls over and lays itself along the terrain, joint by joint
// from its base, and its tip comes to rest on the segment its last piece reaches. The tip on
// the last stretch inside the finish window passes the level; anything else stands the snake
// up again for another try.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/LineRenderer.h"

namespace Bend {

// The lift that puts a joint on the terrain's corner `a` (of at least three points): along the
// corner's bisector, turned upwards, 0.4 high.
engine::Vec3 CornerOffset(const std::vector<engine::Vec3>& points, size_t a);

class Snake : public engine::Behaviour, public engine::Singleton<Snake> {
  public:
    static constexpr float kGrowSpeed = 5;  // units per second while held
    static constexpr float kFallSpeed = 20; // units per second of every settling move
    static constexpr float kLift = 0.4f;    // the body's middle above the terrain's
    static constexpr float kFailSeconds = 0.5f;

    engine::ObjectRef<engine::SceneObject> Root;
    engine::ObjectRef<engine::LineRenderer> bodyLine;
    engine::ObjectRef<engine::SceneObject> Tutorial;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CalculateLengths();
    void LengthenSnake();
    engine::Routine AnimateFall();
    void ResetSnake();

    // The upright length: the completed pieces and the growing one.
    float Length() const { return _completedSegmentLength + _lastSegmentLength; }
    bool IsAnimating() const { return _isAnimating; }
    bool Won() const { return _won; }
    int Fails() const { return _fails; }
    int CompletedSegment() const { return _completedSegment; }
    const std::vector<float>& Lengths() const { return _lengths; }
    // The tip in the body's coordinates.
    engine::Vec3 Tip() const;

  private:
    // One frame of a move: the points from `first` on shift by the change of the position
    // interpolated from `from` to `to`; true when it has arrived.
    bool MoveStep(int first, int last, engine::Vec3 from, engine::Vec3 to, float& elapsed);

    std::vector<float> _lengths;
    bool _isAnimating = false;
    bool _pressed = false; // the press began while the snake was ready
    float _lastSegmentLength = 1;
    float _completedSegmentLength = 0;
    int _completedSegment = 0;
    bool _won = false;
    int _fails = 0;
};

} // namespace Bend
