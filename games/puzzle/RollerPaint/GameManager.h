#pragma once
// The roller game's manager: picks the layout from the scene's pass count, builds the level at
// its first start and reports the win. Inside this namespace the shell's catalogue is
// ::GameManager.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/puzzle/RollerPaint/Level.h"

namespace RollerPaint {

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    // Floor tiles still to paint, minus one: below zero means every tile is painted.
    static int& blockCounter();

    Level level;
    int currentLvl = 0; // layout index
    // The ball's trail effect, switched on once the level is built.
    engine::ObjectRef<engine::SceneObject> trail;

    void Awake() override;
    void Start() override;
    void GameWin();

    bool Won() const { return _won; }

  private:
    engine::Routine HaltBall();

    bool _won = false;
};

} // namespace RollerPaint
