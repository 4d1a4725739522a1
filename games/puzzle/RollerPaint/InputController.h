#pragma once
// Swipes roll the ball: a press anchors the pointer, every frame the drag from the anchor is
// read, and once it is longer than `Step` it becomes a direction and the anchor moves on, so
// one held drag can issue several swipes. A roll goes to the cell before the first wall.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/puzzle/RollerPaint/Part.h"

namespace RollerPaint {

// A direction or displacement in whole cells (x = column, z = row).
struct Vector3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
};

class InputController : public engine::Behaviour, public engine::Singleton<InputController> {
  public:
    engine::ObjectRef<Part> playerPart;          // the ball's cell
    engine::ObjectRef<engine::SceneObject> ball; // the ball object
    Vector3Int dir;                              // the last swipe direction
    bool isMoving = false;
    float Step = 0; // swipe threshold, screen pixels
    engine::RoutineHandle directionRoutine;
    engine::RoutineHandle movementRoutine;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Per-frame pointer handling.
    void checkTouch();
    // Counts the free cells ahead in `dir` and starts the roll over them.
    void CalculateStep();
    void onMouseUp();

    float SpeedCount() const { return _speedCount; }
    float Sensitivity() const { return _sensitivity; }

  private:
    engine::Routine calculateDirection();
    engine::Routine Move(engine::Vec3 direction);

    engine::Vec3 _startPos;
    float _speedCount = 0;
    float _sensitivity = 0.04f;
};

// The swipe direction of a drag: the dominant axis wins; a tie goes vertical.
Vector3Int SwipeDirection(engine::Vec2 drag);

} // namespace RollerPaint
