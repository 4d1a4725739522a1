#pragma once
// Effects on the text or image of the same object, in `effectColor`, drawn behind it. With
// useGraphicAlpha the graphic's alpha multiplies the effect's.
//  Outline: texts get a stroke as thick as the larger distance; images four offset copies.
//  Shadow: one copy offset by the distance (a drop shadow).
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIParts.h"

namespace engine::ui {

class Outline : public UIBehaviour {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1}; // canvas units
    bool useGraphicAlpha = true;

    Color ColorFor(float graphicAlpha) const {
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= graphicAlpha;
        return c;
    }

  private:
    UIParts::Membership _part{this, UIParts::Kind::Outline};
};

class Shadow : public UIBehaviour {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1}; // canvas units
    bool useGraphicAlpha = true;

    Color ColorFor(float graphicAlpha) const {
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= graphicAlpha;
        return c;
    }

  private:
    UIParts::Membership _part{this, UIParts::Kind::Shadow};
};

} // namespace engine::ui
