#pragma once
// A UI text in DejaVu Sans (emoji and icons inside it use their own fonts). Rendered at the
// screen's pixel size so it stays sharp on any screen, and cached by the text renderer, so a
// label that does not change renders no text per frame; colour and alpha changes never
// re-render. Texts take no pointer hits by default (a label must not shadow its button).
#include <memory>
#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

// Where a text's picture lies inside its element.
struct TextLayout {
    std::shared_ptr<const TextPicture> picture;
    TextStyle style; // as rendered (pixel sizes)
    Rect local;      // the picture's rectangle in the element's local space
    float scale = 1; // screen pixels per canvas unit the picture was rendered for
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 36; // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;
    // Shrinks (or grows) the font to the largest size between the bounds that fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 60;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }

    // The font size used when drawing (best fit applied), in canvas units.
    int EffectiveFontSize(float scale) const;
    // Lays the text out for a canvas scale (screen pixels per canvas unit).
    TextLayout Layout(float scale) const;
    // The size the text needs at its font size, in canvas units (wrapped at the width).
    Vec2 PreferredSize(float scale = 1) const;

    void DrawGraphic(const UIDrawContext& ctx, float groupAlpha) override;

  private:
    TextStyle StyleFor(int size, float scale) const;
    mutable std::string _fitKey;
    mutable Vec2 _fitBox;
    mutable float _fitScale = 0;
    mutable int _fitSize = 0;
};

} // namespace engine::ui
