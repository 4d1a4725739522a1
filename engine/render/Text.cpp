/*
 * Turns a UTF-8 string and a style into white textures that callers tint, and keeps them in one
 * cache shared by the static methods. On a cache miss, Get lays the text out as lines of
 * single-font runs, then paints those runs into layers; Measure stops after the layout. Trim
 * supplies the frame number that Get stamps on entries, so pictures age only while Trim is called
 * with a rising frame.
 */
#include "engine/render/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderInternal.h"

namespace engine {
namespace {

using render_internal::AppendUtf8;
using render_internal::DecodeUtf8;
using render_internal::ImageFromSurface;

// Picks the member of Fontset that draws a run, and the layer too: emoji go to the colour layer,
// text and icons to the tinted one.
enum class RunFont { Text, Emoji, Icon };

struct Run {
    RunFont font;
    std::string utf8;
};

// Result of MakeLayout: lines[i] and lineWidths[i] belong together, and width is the widest line.
// Sizes are in pixels without the outline padding, which RenderLayout and Measure add. For a
// placeholder the run lists are empty and only the widths count.
struct Layout {
    std::vector<std::vector<Run>> lines;
    std::vector<int> lineWidths;
    int width = 0, height = 0, lineHeight = 0, ascent = 0, fontHeight = 0;
    bool placeholder = false;
};

// Code points that modify the character before them: zero-width joiner, variation selectors, the
// keycap mark, skin tones and tag characters. They must stay in that character's run, or the font
// can't combine them into one glyph.
bool IsJoiner(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// Chooses the font for cps[i], looking up to two code points ahead because a selector after the
// character can ask for emoji form. Past the end the lookahead reads as 0, which matches no
// selector.
RunFont Classify(const std::u32string& cps, size_t i, TTF_Font* text) {
    char32_t cp = cps[i];
    char32_t next = i + 1 < cps.size() ? cps[i + 1] : 0;
    char32_t after = i + 2 < cps.size() ? cps[i + 2] : 0;
    if (cp >= 0xF000 && cp <= 0xF2FF) return RunFont::Icon;
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return RunFont::Emoji;
    // The digit 1 alone is text, but 1 followed by FE0F and 20E3 is a single emoji, so all three
    // code points must be seen together.
    if (((cp >= '0' && cp <= '9') || cp == '#' || cp == '*') && next == 0xFE0F && after == 0x20E3)
        return RunFont::Emoji; // keycap
    bool symbol = (cp >= 0x2300 && cp <= 0x23FF) || (cp >= 0x2600 && cp <= 0x27BF) ||
                  (cp >= 0x2B00 && cp <= 0x2BFF) || cp == 0x3030 || cp == 0x303D;
    if (symbol) {
        // Symbols the text font has stay text (tintable) unless asked for as emoji.
        if (next == 0xFE0F) return RunFont::Emoji;
        if (text && TTF_GlyphIsProvided32(text, cp)) return RunFont::Text;
        return RunFont::Emoji;
    }
    return RunFont::Text;
}

// Splits code points into runs of one font each.
std::vector<Run> SplitRuns(const std::u32string& cps, TTF_Font* text) {
    std::vector<Run> runs;
    for (size_t i = 0; i < cps.size(); ++i) {
        // A joiner takes the font of the run before it; one at the very start has no such run and
        // is classified by itself.
        RunFont f = (IsJoiner(cps[i]) && !runs.empty()) ? runs.back().font : Classify(cps, i, text);
        // In a text run these marks have nothing to combine with and could show up as stray
        // glyphs, so they are dropped, except the visible keycap mark.
        if (IsJoiner(cps[i]) && f == RunFont::Text && cps[i] != 0x20E3) continue;
        if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
        AppendUtf8(runs.back().utf8, cps[i]);
    }
    return runs;
}

// Fonts for one style, borrowed from Fonts and not released here. Any pointer may be null, so
// users check what For returns. emojiScale brings emoji to the text font's height: heights of 36
// and 120 give 0.3.
struct Fontset {
    TTF_Font* text;
    TTF_Font* emoji;
    TTF_Font* icons;
    float emojiScale = 1;
    TTF_Font* For(RunFont f) const {
        return f == RunFont::Text ? text : f == RunFont::Emoji ? emoji : icons;
    }
};

// With an outline there is no emoji font, so colour glyphs get no outline and emojiScale stays 1.
Fontset FontsFor(const TextStyle& style, int outline = 0) {
    Fontset fs;
    fs.text = Fonts::Get(style.bold ? FontFace::Bold : FontFace::Regular, style.size, outline);
    fs.emoji = outline > 0 ? nullptr : Fonts::Get(FontFace::Emoji, style.size);
    fs.icons = Fonts::Get(FontFace::Icons, style.size, outline);
    if (fs.text && fs.emoji)
        fs.emojiScale =
            static_cast<float>(TTF_FontHeight(fs.text)) / std::max(1, TTF_FontHeight(fs.emoji));
    return fs;
}

// Width of a run in final pixels, or 0 when the font is missing or measuring fails; RenderLayout
// skips such runs. Emoji widths are scaled here just as RenderRun scales the image, so the two
// must change together.
int RunWidth(const Fontset& fs, const Run& run) {
    TTF_Font* f = fs.For(run.font);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h) != 0) return 0;
    return run.font == RunFont::Emoji ? static_cast<int>(std::lround(w * fs.emojiScale)) : w;
}

int RunsWidth(const Fontset& fs, const std::vector<Run>& runs) {
    int w = 0;
    for (const Run& r : runs)
        w += RunWidth(fs, r);
    return w;
}

// Breaks the text at line feeds and, if wrapWidth is set, at spaces. At least one line comes out
// even for empty text.
Layout MakeLayout(std::string_view text, const TextStyle& style) {
    Layout lay;
    Fontset fs = FontsFor(style);
    if (!fs.text) {
        // No text font: a neutral bar per line stands in for the words.
        lay.placeholder = true;
        lay.fontHeight = lay.lineHeight = std::max(1, static_cast<int>(style.size * 1.2f));
        lay.ascent = style.size;
        size_t start = 0;
        // The <= lets a trailing line break, or an empty text, still produce an empty last line.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            // Estimated from bytes, not characters: 4 bytes at size 32 give 4 * 32 * 0.55 = 70
            // pixels. Wrapping is not applied to placeholders.
            int w = static_cast<int>((end - start) * style.size * 0.55f);
            lay.lines.push_back({});
            lay.lineWidths.push_back(w);
            lay.width = std::max(lay.width, w);
            start = end + 1;
        }
        lay.height = lay.lineHeight * static_cast<int>(lay.lines.size());
        return lay;
    }
    lay.fontHeight = TTF_FontHeight(fs.text);
    lay.ascent = TTF_FontAscent(fs.text);
    lay.lineHeight =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(fs.text) * style.lineSpacing)));
    std::u32string cps = DecodeUtf8(text);
    // Makes CR LF behave like a plain line feed.
    std::erase(cps, U'\r');
    const int spaceWidth = RunWidth(fs, {RunFont::Text, " "});

    size_t start = 0;
    while (start <= cps.size()) {
        size_t end = cps.find(U'\n', start);
        if (end == std::u32string::npos) end = cps.size();
        std::u32string para = cps.substr(start, end - start);
        start = end + 1;
        if (style.wrapWidth <= 0) {
            auto runs = SplitRuns(para, fs.text);
            lay.lineWidths.push_back(RunsWidth(fs, runs));
            lay.lines.push_back(std::move(runs));
            continue;
        }
        // Greedy wrapping at spaces; a word wider than the limit gets a line of its own.
        std::u32string line;
        int lineWidth = 0;
        size_t i = 0;
        bool any = false;
        // With wrapWidth 100, a space of 8 and words of 40, 45 and 30, the first two fit (93) and
        // the third would reach 131, so it starts a new line. The <= also admits the empty word
        // after a trailing space or in an empty paragraph, which keeps blank lines.
        while (i <= para.size()) {
            size_t sp = para.find(U' ', i);
            if (sp == std::u32string::npos) sp = para.size();
            std::u32string word = para.substr(i, sp - i);
            int ww = RunsWidth(fs, SplitRuns(word, fs.text));
            if (!any) {
                line = word, lineWidth = ww, any = true;
            } else if (lineWidth + spaceWidth + ww <= style.wrapWidth) {
                line += U' ';
                line += word;
                lineWidth += spaceWidth + ww;
            } else {
                // The finished line is split and measured as a whole, since the sum used for the
                // wrap test need not equal the width of the joined text.
                auto runs = SplitRuns(line, fs.text);
                lay.lineWidths.push_back(RunsWidth(fs, runs));
                lay.lines.push_back(std::move(runs));
                line = word, lineWidth = ww;
            }
            i = sp + 1;
        }
        auto runs = SplitRuns(line, fs.text);
        lay.lineWidths.push_back(RunsWidth(fs, runs));
        lay.lines.push_back(std::move(runs));
    }
    for (int w : lay.lineWidths)
        lay.width = std::max(lay.width, w);
    int n = static_cast<int>(lay.lines.size());
    // The last line needs only the font's height, not a full step: 3 lines with a step of 40 and a
    // height of 36 take 116 pixels.
    lay.height = lay.lineHeight * (n - 1) + lay.fontHeight;
    return lay;
}

// Renders in white so that tinting gives the exact colour later. A failed render returns an empty
// image; the surface is freed here once its pixels are in the Image.
Image RenderRun(TTF_Font* font, const Run& run, float emojiScale) {
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
    if (!s) return {};
    Image img = ImageFromSurface(s);
    SDL_FreeSurface(s);
    if (run.font == RunFont::Emoji && emojiScale != 1 && !img.Empty())
        img = img.Resized(std::max(1, static_cast<int>(std::lround(img.Width() * emojiScale))),
                          std::max(1, static_cast<int>(std::lround(img.Height() * emojiScale))));
    return img;
}

// Paints the layout into layers of equal size, each with a margin as wide as the outline so that
// edge glyphs have room for it.
std::shared_ptr<TextPicture> RenderLayout(const Layout& lay, const TextStyle& style) {
    auto pic = std::make_shared<TextPicture>();
    const int pad = std::max(0, style.outline);
    pic->width = lay.width + 2 * pad;
    pic->height = lay.height + 2 * pad;
    pic->lineCount = static_cast<int>(lay.lines.size());
    pic->lineHeight = lay.lineHeight;
    pic->ascent = lay.ascent + pad;
    // Nothing visible to draw: the metrics are filled in but all layers stay null.
    if (lay.width <= 0) return pic;
    Image glyphs(pic->width, pic->height), colored(pic->width, pic->height);
    Image outline(style.outline > 0 ? pic->width : 0, style.outline > 0 ? pic->height : 0);
    bool hasColor = false;
    Fontset fs = FontsFor(style);
    // Without an outline every font pointer here is null, so the outline step below is skipped.
    Fontset ofs = style.outline > 0 ? FontsFor(style, style.outline) : Fontset{};
    for (size_t li = 0; li < lay.lines.size(); ++li) {
        int lw = lay.lineWidths[li];
        // In a layout 200 wide, a line of 150 starts 0, 25 or 50 pixels after the margin for left,
        // centre or right.
        int x = pad + (style.align == TextAlign::Left     ? 0
                       : style.align == TextAlign::Center ? (lay.width - lw) / 2
                                                          : lay.width - lw);
        int y = pad + static_cast<int>(li) * lay.lineHeight;
        if (lay.placeholder) {
            Image bar(std::max(1, lw), std::max(1, lay.fontHeight / 2), {160, 160, 160, 200});
            glyphs.BlendFrom(bar, x, y + lay.fontHeight / 4);
            continue;
        }
        for (const Run& run : lay.lines[li]) {
            TTF_Font* f = fs.For(run.font);
            int w = RunWidth(fs, run);
            if (!f || w == 0) {
                x += w;
                continue;
            }
            Image img = RenderRun(f, run, fs.emojiScale);
            if (run.font == RunFont::Emoji) {
                // Scaled emoji can still differ in height from the line, so they are centred on
                // it.
                colored.BlendFrom(img, x, y + (lay.fontHeight - img.Height()) / 2);
                hasColor = true;
            } else {
                glyphs.BlendFrom(img, x, y);
                // An outlined glyph image extends past the plain one by the outline thickness on
                // each side; moving it back by that much puts the letter under its fill.
                if (TTF_Font* of = ofs.For(run.font); of && !outline.Empty())
                    outline.BlendFrom(RenderRun(of, run, 1), x - style.outline, y - style.outline);
            }
            x += w;
        }
    }
    pic->glyphs = Texture::Create(std::move(glyphs), "text");
    if (hasColor) pic->colored = Texture::Create(std::move(colored), "text emoji");
    if (!outline.Empty()) pic->outline = Texture::Create(std::move(outline), "text outline");
    return pic;
}

// Dropping an entry releases only the cache's share; a picture still held by a caller lives on.
struct CacheEntry {
    std::shared_ptr<const TextPicture> picture;
    int64_t lastUsed;
};

struct TextCache {
    std::unordered_map<std::string, CacheEntry> entries;
    int64_t renders = 0;
    int64_t frame = 0;
    int64_t lifetime = 600;
    int64_t lastTrim = 0;
};

TextCache& Cache() {
    static TextCache cache;
    return cache;
}

// The style part holds no NUL, so the last NUL marks where the text ends. "Hi" in the default
// style ends in 32,0,0,0,1.000000,0. A new style field that affects the picture must be added
// here, or different styles would share an entry.
std::string KeyOf(std::string_view text, const TextStyle& s) {
    std::string key(text);
    key += '\0';
    key += std::to_string(s.size) + ',' + (s.bold ? '1' : '0') + ',' +
           std::to_string(static_cast<int>(s.align)) + ',' + std::to_string(s.wrapWidth) + ',' +
           std::to_string(s.lineSpacing) + ',' + std::to_string(s.outline);
    return key;
}

// Sizes a caller could get wrong by orders of magnitude, brought into a drawable range.
TextStyle Normalized(const TextStyle& s) {
    TextStyle n = s;
    n.size = std::clamp(s.size, 1, 1024);
    n.outline = std::clamp(s.outline, 0, 64);
    n.wrapWidth = std::max(0, s.wrapWidth);
    // clamp would let NaN through, so non-finite spacing becomes 1 first.
    n.lineSpacing = std::isfinite(s.lineSpacing) ? std::clamp(s.lineSpacing, 0.1f, 10.f) : 1.f;
    return n;
}

} // namespace

std::shared_ptr<const TextPicture> TextRenderer::Get(std::string_view text,
                                                     const TextStyle& requested) {
    // Normalizing before building the key lets equivalent styles, such as outline -3 and 0, share
    // one picture.
    const TextStyle style = Normalized(requested);
    TextCache& cache = Cache();
    std::string key = KeyOf(text, style);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        it->second.lastUsed = cache.frame;
        return it->second.picture;
    }
    Layout lay = MakeLayout(text, style);
    std::shared_ptr<const TextPicture> pic = RenderLayout(lay, style);
    // Texts without width are cached too but not counted, as no glyphs were rendered.
    if (lay.width > 0) ++cache.renders;
    cache.entries.emplace(std::move(key), CacheEntry{pic, cache.frame});
    return pic;
}

// Uses the same layout and padding as Get, so the sizes agree. It does not consult the cache, so
// each call lays the text out again.
Vec2 TextRenderer::Measure(std::string_view text, const TextStyle& requested) {
    const TextStyle style = Normalized(requested);
    Layout lay = MakeLayout(text, style);
    int pad = std::max(0, style.outline);
    return {static_cast<float>(lay.width + 2 * pad), static_cast<float>(lay.height + 2 * pad)};
}

int64_t TextRenderer::RenderCount() {
    return Cache().renders;
}

size_t TextRenderer::CacheSize() {
    return Cache().entries.size();
}

// At least one frame; the new value applies from the next sweep.
void TextRenderer::SetCacheLifetime(int64_t frames) {
    Cache().lifetime = std::max<int64_t>(1, frames);
}

void TextRenderer::ClearCache() {
    Cache().entries.clear();
}

void TextRenderer::Trim(int64_t frame) {
    TextCache& cache = Cache();
    // Set before the early return, so that Get stamps entries with the current frame between
    // sweeps too.
    cache.frame = frame;
    // A sweep every 60 frames is enough: entries only need to go eventually.
    if (frame - cache.lastTrim < 60) return;
    cache.lastTrim = frame;
    // With lifetime 600, an entry last used at frame 100 survives a sweep at 660 and goes at 720.
    std::erase_if(cache.entries,
                  [&](const auto& kv) { return frame - kv.second.lastUsed > cache.lifetime; });
}

} // namespace engine
