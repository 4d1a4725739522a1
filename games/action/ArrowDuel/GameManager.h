#pragma once
// The duel's referee: builds the layout of the level, shows the first-visit hint, keeps the
// arrow counter, and ends the level once, won (an arrow strikes the opponent) or lost (an
// arrow reaches a wall after the third shot; the scene then plays the level again).
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ArrowDuel {

class GameManager : public engine::Behaviour, public engine::Singleton<GameManager> {
  public:
    static int32_t& level(); // the level index of this scene
    static constexpr float kFailSeconds = 1;

    // Set by the scene.
    engine::ObjectRef<engine::SceneObject> tutorial;
    engine::ObjectRef<engine::SceneObject> player, enemy;
    engine::ObjectRef<engine::ui::Text> arrowCount;
    engine::ObjectRef<engine::ui::RectTransform> canvasRect;
    // Called once the archers stand at their heights: the scene frames them.
    std::function<void()> onLayout;

    float maxRange = 13; // largest height offset of an archer
    bool isGameWon = false;
    bool isGameLose = false;

    void Awake() override;
    void Start() override;

    void buildLevel();
    void openTutorial();
    void ArrowCountPlacement();
    void UpdateArrowCount(int32_t count);
    void gameWin();
    // Shows the fail overlay, then plays the level again; hosted by the arrow that lost.
    engine::Routine gameLose();

  private:
    // Set while the scene reloads itself after a loss, so the new copy refits the camera.
    static bool& _reloading();
};

} // namespace ArrowDuel
