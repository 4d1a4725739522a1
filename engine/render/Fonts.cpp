#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const char* DefaultPath(FontFace face) {
    static const char* const paths[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
        "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"};
    return EnumName(face, paths, "");
}

// Each size is a face of its own with its own glyph cache (about 150 KB), and text comes in many
// sizes over a run: the least recently asked for close beyond this many. A caller uses a font
// right after asking for it, and a text asks for at most six at once, so none still in use goes.
constexpr size_t kMaxOpenFonts = 24;

struct OpenFont {
    TTF_Font* font;
    uint64_t lastUsed;
};

struct FontTable {
    std::map<FontFace, std::string> paths;
    std::map<std::tuple<FontFace, int, int>, OpenFont> open;
    std::set<std::string> reported; // paths whose failure was logged already
    bool ttfStarted = false;
    uint64_t uses = 0;

    ~FontTable() { CloseAll(); }
    void CloseAll() {
        for (auto& [key, f] : open)
            if (f.font) TTF_CloseFont(f.font);
        open.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
    }
    void Close(FontFace face) {
        for (auto it = open.begin(); it != open.end();) {
            if (std::get<0>(it->first) == face) {
                if (it->second.font) TTF_CloseFont(it->second.font);
                it = open.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Failures stay (they hold nothing and stop a missing file being searched again).
    void Trim() {
        for (;;) {
            size_t count = 0;
            auto oldest = open.end();
            for (auto it = open.begin(); it != open.end(); ++it) {
                if (!it->second.font) continue;
                ++count;
                if (oldest == open.end() || it->second.lastUsed < oldest->second.lastUsed)
                    oldest = it;
            }
            if (count <= kMaxOpenFonts) return;
            TTF_CloseFont(oldest->second.font);
            open.erase(oldest);
        }
    }
};

FontTable& Table() {
    static FontTable table;
    return table;
}

} // namespace

std::string Fonts::Path(FontFace face) {
    auto& t = Table();
    auto it = t.paths.find(face);
    return it != t.paths.end() ? it->second : DefaultPath(face);
}

void Fonts::SetPath(FontFace face, std::string path) {
    auto& t = Table();
    t.Close(face);
    t.paths[face] = std::move(path);
}

void Fonts::Reset() {
    auto& t = Table();
    t.CloseAll();
    t.paths.clear();
    t.reported.clear();
}

size_t Fonts::OpenCount() {
    size_t n = 0;
    for (const auto& [key, f] : Table().open)
        n += f.font != nullptr;
    return n;
}

TTF_Font* Fonts::Get(FontFace face, int size, int outline) {
    auto& t = Table();
    if (face == FontFace::Emoji) size = 109, outline = 0; // its one bitmap strike
    size = std::clamp(size, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    auto key = std::make_tuple(face, size, outline);
    if (auto it = t.open.find(key); it != t.open.end()) {
        it->second.lastUsed = ++t.uses;
        return it->second.font;
    }
    if (!t.ttfStarted) {
        if (TTF_Init() != 0) {
            EngineLog::Error(std::string("cannot start font rendering: ") + TTF_GetError());
            return nullptr;
        }
        t.ttfStarted = true;
    }
    std::string path = Path(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        if (t.reported.insert(path).second)
            EngineLog::Error("cannot open font " + path + ": " + TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failure is remembered too, so a missing file is not searched for every frame.
    t.open[key] = {font, ++t.uses};
    if (font) t.Trim();
    return font;
}

} // namespace engine
