#pragma once
// Frames the level once the archers stand at their heights: camera, sky, ground, side walls,
// towers and the hint's hand (see StageFraming.h for the numbers).
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "games/action/ArrowDuel/StageFraming.h"

namespace ArrowDuel {

class HintHand;

class Stage : public engine::Behaviour {
  public:
    StageLayout layout;
    engine::ObjectRef<engine::Camera> camera;
    engine::ObjectRef<engine::SceneObject> sky; // under the camera, made for `skyHeight`
    float skyHeight = 1;
    engine::ObjectRef<engine::SceneObject> player, enemy;
    engine::ObjectRef<engine::SceneObject> ground, leftWall, rightWall;
    engine::ObjectRef<engine::SceneObject> playerTower, enemyTower;
    engine::ObjectRef<HintHand> hintHand;
    engine::ObjectRef<engine::ui::RectTransform> hintCard; // kept clear of both archers
    engine::ObjectRef<engine::ui::RectTransform> canvasRect;

    // Places everything around the archers' current heights, for this screen's shape.
    void Frame();
    const StageFrame& Current() const { return _frame; }
    // The shell refits a newly loaded scene's camera once; the stage's framing stays.
    void LateUpdate() override { ApplyCamera(); }

  private:
    void ApplyCamera();
    void PlaceHintCard();
    StageFrame _frame;
    bool _framed = false;
};

} // namespace ArrowDuel
