#pragma once
// The game's screen layer: the first-visit swipe hint.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/ScreenLayer.h"

namespace RollerPaint {

class UIController : public engine::Behaviour, public engine::Singleton<UIController> {
  public:
    engine::ObjectRef<engine::SceneObject> tutorialHolder; // the swipe hint

    // Shows the hint on the first visit of the scene only.
    void Awake() override;
    void CloseTutorial();
};

// Draws the swipe hint: a card with a hand sliding between two arrows and a short line.
class SwipeHint : public engine::Behaviour, public engine::ScreenLayer {
  public:
    float centerY = 230; // card centre above the bottom of the screen, pixels
    int LayerOrder() const override { return 10; }
    void DrawLayer(engine::RenderBackend& backend) override;
};

} // namespace RollerPaint
