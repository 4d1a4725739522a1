#pragma once
// The roller game's manager: picks the layout from the scene's pass count, builds the level at
// its first start and reports the win. Inside this namespace the shell's catalogue is
// ::GameManager.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "games/puzzle/RollerPaint/Level.h"

namespace RollerPaint {

class GameManager : public engine::Behaviour {
  public:
    // The manager of the running scene, or null.
    static GameManager* Instance() { return _instance.Get(); }
    // Floor tiles still to paint, minus one: below zero means every tile is painted.
    static inline int blockCounter = 0;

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

    static inline engine::ObjectRef<GameManager> _instance;
    bool _won = false;
};

// The layout played at a pass count: the count modulo the layout count, never negative.
int LayoutIndex(int passCount);

} // namespace RollerPaint
