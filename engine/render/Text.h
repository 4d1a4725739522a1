#pragma once
// Text pictures with DejaVu Sans (regular and bold). Emoji (Noto Color Emoji) and icons
// (Font Awesome private-use characters) inside a text are drawn with their own fonts, since
// fonts do not fall back to each other.
//
// A text picture is rendered once per distinct (text, style) and cached, so a label that does
// not change costs no text rendering per frame. Colours are not part of the style: glyphs are
// rendered white and tinted when drawn, so colour and alpha changes (fades) never re-render.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    int size = 32; // pixel height of the font
    bool bold = false;
    TextAlign align = TextAlign::Left; // of the lines within the picture
    int wrapWidth = 0;                 // pixels; 0 = no wrapping (only explicit line breaks)
    float lineSpacing = 1;             // multiple of the font's line height
    int outline = 0;                   // outline thickness in pixels; 0 = none
    bool operator==(const TextStyle&) const = default;
};

// A rendered text. The layers have the same size and origin: draw the outline layer tinted
// with the outline colour, then the glyph layer tinted with the text colour, then the colour
// layer (emoji) tinted with white at the text's alpha. Absent layers are null.
struct TextPicture {
    std::shared_ptr<const Texture> glyphs;  // white glyphs
    std::shared_ptr<const Texture> colored; // colour glyphs (emoji), if any
    std::shared_ptr<const Texture> outline; // white outline, when the style asks for one
    int width = 0, height = 0;              // pixels
    int lineCount = 0;
    int lineHeight = 0; // pixels between baselines
    int ascent = 0;     // first baseline below the top, pixels
};

class TextRenderer {
  public:
    // The cached picture of `text` in `style` (rendered now when not cached). An empty text
    // gives an empty picture (no layers, size 0 x line height).
    static std::shared_ptr<const TextPicture> Get(std::string_view text, const TextStyle& style);
    // Size the text would take, without caching a picture.
    static Vec2 Measure(std::string_view text, const TextStyle& style);

    // Texts rendered since start (not cache hits).
    static int64_t RenderCount();
    static size_t CacheSize();
    // Pictures unused for this many frames are dropped from the cache (default 600).
    static void SetCacheLifetime(int64_t frames);
    static void ClearCache();
    // Drops pictures unused for the cache lifetime; the render system calls it once a frame.
    static void Trim(int64_t frame);
};

} // namespace engine
