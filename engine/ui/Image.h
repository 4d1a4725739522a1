#pragma once
// A UI picture: a sprite (or a flat colour without one) stretched over the element's
// rectangle, nine-sliced when the sprite has a border, or cut by a fill amount.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
  public:
    Sprite sprite; // none: a flat rectangle of `color`
    // Sliced is chosen for sprites with a border unless set otherwise.
    ImageType type = ImageType::Simple;
    bool autoSlice = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: left 0, right 1. Vertical: bottom 0, top 1.
    // Radial360: bottom 0, right 1, top 2, left 3.
    int fillOrigin = 0;
    float fillAmount = 1; // 0..1
    bool fillClockwise = true;
    // Keeps the sprite's aspect ratio inside the rectangle (Simple and Filled).
    bool preserveAspect = false;
    // Scales a nine-slice border (1: the sprite's border pixels at its pixels per unit).
    float borderScale = 1;

    void SetSprite(Sprite s) { sprite = std::move(s); }
    // The type used when drawing (Sliced for bordered sprites when autoSlice is on).
    ImageType EffectiveType() const;
    // The sprite's size in canvas units (its pixels at 100 per unit, like its own ppu).
    Vec2 NativeSize() const;
    void SetNativeSize();

    void DrawGraphic(const UIDrawContext& ctx, float groupAlpha) override;

  private:
    Rect DrawRect() const;
    void DrawPlain(const UIDrawContext& ctx, const Rect& r, Color c, Vec2 offset);
    void DrawFilled(const UIDrawContext& ctx, const Rect& r, Color c, Vec2 offset);
};

} // namespace engine::ui
