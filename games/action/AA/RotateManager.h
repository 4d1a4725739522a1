#pragma once
// The disc at the top: it turns at the level's speed, pins arriving balls within `r` of its
// centre and carries them, and ends the attempt with a win (the level's number of balls on it)
// or a fail (a new ball touching a pinned one).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/TextMesh.h"
#include "games/action/AA/LevelManager.h"

namespace AA {

class SmallBallActionManager;

class RotateManager : public engine::Behaviour, public engine::Singleton<RotateManager> {
  public:
    float speed = 100;
    float r = 3;
    GameState state = GameState::ON_PLAY;
    LevelInfo currentLevel;
    // The level number; not a child of the disc, whose children are its balls alone.
    engine::ObjectRef<engine::TextMesh> text;

    void Awake() override;
    void Start() override;

    void StartRotating();
    bool AxisCheck(engine::Vec3 position) const;
    void JoinToAxis(SmallBallActionManager& ball);
    void GameOver(engine::Vec2 contactPosition);
    void ClearObject();

    // Balls the disc carries now.
    int32_t CarriedCount() const;
    // The disc's turn so far, degrees counter-clockwise.
    float Angle() const;

  private:
    engine::Routine Turn();
    engine::RoutineHandle _turning;
};

} // namespace AA
