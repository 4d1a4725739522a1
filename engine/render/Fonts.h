#pragma once
// The fonts the engine draws with, at the paths Debian installs them. A font that cannot be
// opened logs one error and yields null: callers draw a neutral placeholder instead.
#include <cstddef>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { Regular = 0, Bold = 1, Emoji = 2, Icons = 3 };

class Fonts {
  public:
    // The font at a pixel size (cached), drawn with an outline of `outline` pixels when above
    // 0; null when the file is missing or unreadable. The emoji font has a single bitmap size,
    // whatever is asked. Use the pointer at once: the least recently used of many open fonts
    // are closed (and opened again when asked for).
    static TTF_Font* Get(FontFace face, int size, int outline = 0);
    // Overrides a face's file (tests, other platforms); closes the fonts opened from it.
    static void SetPath(FontFace face, std::string path);
    static std::string Path(FontFace face);
    // Restores the default paths and closes every font.
    static void Reset();
    // Fonts open now.
    static size_t OpenCount();
};

} // namespace engine
