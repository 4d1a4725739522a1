#pragma once
// The line dunk's look and its templates: the ball, the basket with its rim, net, scoring area
// and sparks, the evening court behind them, the first-visit hint and the lines-left badge.
// Sizes are world units; the physical sizes come from the court.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/action/LineHoop/DunkPlanner.h"

namespace LineHoop {
class LineDrawer;
}

namespace LineHoop::Look {

// Back to front.
enum Order : int {
    kBackdrop = -100,
    kNetBack = 5,
    kBall = 10,
    kLine = 20,
    kRim = 30,
    kSparks = 40,
};

engine::SceneObject& BuildBall(engine::SceneObject* parent, const Court& court);
engine::SceneObject& BuildBasket(engine::SceneObject* parent, const Court& court);
// A backdrop picture of `size` world units, centred on its object, made at `pixelsPerUnit`
// (the screen's own density draws it as a plain copy).
engine::SceneObject& BuildBackdrop(engine::Vec2 size, float pixelsPerUnit);

// Draws a finger along a short stroke again and again.
class HintStroke : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::ui::RectTransform> hand, trail;
    engine::Vec2 from{-150, -40}, to{150, 60}; // canvas units
    float period = 1.6f;                       // seconds per stroke

    void Update() override;

  private:
    float _time = 0;
};

// Dots for the lines still left in this attempt.
class LinesLeft : public engine::Behaviour {
  public:
    engine::ObjectRef<LineDrawer> drawer;
    engine::ObjectRef<engine::ui::Image> dots[3];

    void LateUpdate() override;
};

engine::SceneObject& BuildHint(engine::SceneObject& canvas);
LinesLeft& BuildLinesLeft(engine::SceneObject& canvas);

} // namespace LineHoop::Look
