#pragma once
// Camera effects and ball motion: the queue's step forward, the red zoom on a contact, and the
// burst of the pinned balls at a win. Between effects the camera keeps its rest view, which
// shows the disc and the queue whole below the shell's menu bar on any screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/Curve.h"

namespace AA {

class RotateManager;
class SmallBallActionManager;

inline constexpr float kForwardSeconds = 0.3f;
inline constexpr float kZoomSeconds = 0.2f;
inline constexpr float kZoomSize = 3;

class AnimationManager : public engine::Behaviour, public engine::Singleton<AnimationManager> {
  public:
    engine::ObjectRef<engine::Camera> camera;
    engine::Vec3 collisionPosition;
    engine::Curve curve = engine::Curve::Linear();
    float winAnimationSpeed = 1;
    // What the rest view shows (world units): on a 9:16 screen, size 5 at (0, 1).
    engine::Rect playArea;
    engine::Color background;
    engine::Color failBackground;

    void Awake() override;
    void LateUpdate() override;

    void InitialArrangement();
    engine::Routine StartForward(SmallBallActionManager& ball, float distance);
    void GameOverAnimation(engine::Vec2 contactPosition);
    void GameWinAnimation(RotateManager& disc);

    // A fail's zoom holds the camera.
    bool InEffect() const { return _effect; }

  private:
    engine::Routine FailRoutine();
    engine::Routine Burst(engine::ObjectRef<RotateManager> disc);
    void RestView();
    bool _effect = false;
};

} // namespace AA
