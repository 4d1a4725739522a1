#pragma once
// Base of the drawn UI elements (images, texts). The drawn colour is `color` times the tint of
// a button's state times the alpha of the canvas groups above.
#include <array>

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIParts.h"

namespace engine {
class RenderBackend;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// What a graphic needs to draw itself.
struct UIDrawContext {
    RenderBackend& backend;
    const Canvas& canvas;
    float scale; // screen pixels per canvas unit
    Vec2 ToScreen(Vec3 world) const;
};

class Graphic : public UIBehaviour {
  public:
    Color color = Color::White();
    // Takes part in hit testing (a backdrop with this on blocks what lies under it).
    bool raycastTarget = true;

    void Awake() override;

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Multiplies the colour; buttons and toggles set it for their states.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // color x tint x the groups' alpha.
    Color DrawColor(float groupAlpha) const;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    virtual void DrawGraphic(const UIDrawContext& ctx, float groupAlpha) = 0;
    // The screen point lies on this element's rectangle (in `canvas`'s placement).
    virtual bool Raycast(Vec2 screen, const Canvas& canvas) const;

    // Screen corners of a local rectangle: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> ScreenCorners(const UIDrawContext& ctx, const Rect& local) const;

  private:
    Color _tint = Color::White();
    UIParts::Membership _part{this, UIParts::Kind::Graphic};
};

} // namespace engine::ui
