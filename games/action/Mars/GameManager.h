#pragma once
// The hopper's manager: builds the level from the scene's level counter (the pads' heights),
// shows the first-visit hint, and ends the level as won (the lander rests on the landing
// pad) or lost (it touched a hazard; the scene then reloads itself). Inside this namespace the
// shell's catalogue is ::GameManager.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/action/Mars/Platform.h"

namespace Mars {

class CrashEffect;

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    // Seconds the fail overlay shows, and before the scene reloads.
    static constexpr float kFailWait = 1;

    engine::ObjectRef<engine::SceneObject> tutorial; // the first-visit hint, hidden at rest
    engine::ObjectRef<engine::SceneObject> player;   // the lander's placement
    engine::ObjectRef<Platform> start, end;          // only their heights change
    engine::ObjectRef<CrashEffect> crash;            // optional burst when the lander is lost

    void Awake() override;
    void Start() override;

    // Places the pads and the lander for GameConfig::Level.
    void newGame();
    void checkTutorial();
    void openTutorial();
    void gameWin();
    void gameOver();
    // The next level index, by reloading the scene (nothing in the game calls it).
    void restart();

    // From the level's build until it is won or lost.
    bool GameRunning() const { return _gameRunning; }
    // The level was built and has been won or lost since.
    bool LevelEnded() const { return _built && !_gameRunning; }

  private:
    static void ReloadActiveScene();

    bool _gameRunning = false;
    bool _built = false;
};

} // namespace Mars
