#pragma once
// The dunk shot's manager: the first tap starts the game (the hint goes, the ball drops), a
// basket ends it. There is no fail and no timer, and every level is built the same way.
// Inside this namespace the shell's catalogue is ::GameManager.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace DunkFlap {

class UIController;

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    // Seconds between the basket and the pass.
    static constexpr float kWinDelay = 0.5f;

    engine::ObjectRef<UIController> uiController;
    engine::ObjectRef<engine::SceneObject> ball;
    engine::ObjectRef<engine::SceneObject> sunPos; // where the celebration starts

    bool isPlaying = false; // after the first tap

    void Awake() override;

    void StartGame();
    void GameWin();

    bool IsWon() const { return _isWon; }

  private:
    engine::Routine WinRoutine();

    bool _isWon = false;
};

} // namespace DunkFlap
