#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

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

struct FontTable {
    std::map<FontFace, std::string> paths;
    std::map<std::tuple<FontFace, int, int>, TTF_Font*> open;
    std::set<std::string> reported; // paths whose failure was logged already
    bool ttfStarted = false;

    ~FontTable() { CloseAll(); }
    void CloseAll() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        open.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
    }
    void Close(FontFace face) {
        for (auto it = open.begin(); it != open.end();) {
            if (std::get<0>(it->first) == face) {
                if (it->second) TTF_CloseFont(it->second);
                it = open.erase(it);
            } else {
                ++it;
            }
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

TTF_Font* Fonts::Get(FontFace face, int size, int outline) {
    auto& t = Table();
    if (face == FontFace::Emoji) size = 109, outline = 0; // its one bitmap strike
    size = std::clamp(size, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    auto key = std::make_tuple(face, size, outline);
    if (auto it = t.open.find(key); it != t.open.end()) return it->second;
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
    t.open[key] = font;
    return font;
}

} // namespace engine
