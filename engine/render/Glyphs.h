#pragma once
// Pictures made from font glyphs: colour emoji (animals, fruits, landmarks, faces, sport balls,
// country flags) and Font Awesome icons (brand logos and symbols). Cached by request within a
// budget of pixel bytes (the least recently used go first and are made again alike). A missing
// font or glyph logs an error and gives a neutral placeholder picture, never a crash.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class Glyphs {
  public:
    // An emoji sequence in UTF-8 ("🦊", "🗼", a flag's two regional indicators, ...). The
    // emoji font has one fixed bitmap size (about 136 x 128); scale the sprite when drawing.
    static Sprite Emoji(std::string_view utf8, float pixelsPerUnit = 100);
    // A country's flag from its two-letter code ("FR", "jp"): the two regional-indicator
    // characters shaped together into one flag picture.
    static Sprite Flag(std::string_view countryCode, float pixelsPerUnit = 100);
    // A Font Awesome icon by code point, white, `size` pixels high.
    static Sprite Icon(char32_t codepoint, int size = 128, float pixelsPerUnit = 100);
    // A Font Awesome icon by its name ("apple", "android", "twitter", "star", ...); unknown
    // names log an error and give the placeholder.
    static Sprite Icon(std::string_view name, int size = 128, float pixelsPerUnit = 100);
    // The code point of a named icon, or 0.
    static char32_t IconCodepoint(std::string_view name);

    // The two regional-indicator characters of a country code in UTF-8 (empty when the code
    // is not two ASCII letters).
    static std::string FlagSequence(std::string_view countryCode);
    // True when the picture came from a font (false for the placeholder).
    static bool IsPlaceholder(const Sprite& sprite);
    // The neutral picture drawn for anything missing.
    static Sprite Placeholder(float pixelsPerUnit = 100);
    static void ClearCache();
    static size_t CacheBytes();
    static size_t CacheBudget();
    static void SetCacheBudget(size_t bytes);
};

} // namespace engine
