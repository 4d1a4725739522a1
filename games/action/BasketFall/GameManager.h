#pragma once
// The rope basket's manager: hangs the ball, cuts the rope on every tap, and ends a try as won
// (the ball entered the basket) or lost (it reached the floor; the basket moves and the ball
// is hung again). Inside this namespace the shell's catalogue is ::GameManager.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace BasketFall {

class Ball;
class Hoop;
class NinjaEffect;
class Rope;
class UIController;

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    static constexpr float kRehangSeconds = 1;

    engine::ObjectRef<Rope> rope;
    engine::ObjectRef<NinjaEffect> ninjaEffect;
    engine::ObjectRef<Ball> ball;
    engine::ObjectRef<Hoop> hoop;
    engine::ObjectRef<UIController> uiController;
    engine::ObjectRef<engine::SceneObject> floor;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GenerateGame();
    void CutTheRope();
    void GameWin();
    void GameLose();
    engine::Routine RestartGame();

    bool Won() const { return _won; }
    int Fails() const { return _fails; }
    // Between a fall and the ball hanging again.
    bool Restarting() const { return _restarting; }

  private:
    bool _won = false;
    bool _restarting = false;
    int _fails = 0;
};

} // namespace BasketFall
