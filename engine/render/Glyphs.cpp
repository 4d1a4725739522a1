/*
 * Renders emoji, flags and icons from fonts into sprites and keeps them in one shared SpriteCache.
 * A request becomes a text key; on a miss the font is fetched, its glyphs are checked, the text is
 * rendered to an SDL surface, and the copied pixels become a texture. Flag builds on Emoji, and
 * icons asked for by name go through the code point version of Icon. Failures give a sprite on a
 * single shared placeholder texture, and IsPlaceholder recognises them by that texture.
 */
#include "engine/render/Glyphs.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

using render_internal::DecodeUtf8;
using render_internal::ImageFromSurface;

// Every emoji comes out of the font's one strike at about 136 x 128 whatever size it is drawn,
// so a quiz round through a few hundred flags or animals would otherwise keep them all. The
// ones drawn lately live on in the software face's copies, found again from here while held.
constexpr size_t kCacheBudget = 1u << 20;

// Built on first use and shared by emoji, flags and icons, which the key prefixes keep apart. The
// starting budget is 1,048,576 bytes; an emoji of 136 x 128 at 4 bytes a pixel takes 69,632, so
// about 15 fit.
SpriteCache& Cache() {
    static SpriteCache cache(kCacheBudget);
    return cache;
}

// Made once and then kept for the whole run outside the cache. IsPlaceholder compares against this
// very pointer, so a second texture with the same look would not be recognised.
std::shared_ptr<const Texture>& PlaceholderTexture() {
    static std::shared_ptr<const Texture> tex;
    if (!tex) {
        // A soft grey tile: visible, clearly not content, and the same size as an emoji.
        Sprite shape = Pictures::RoundedRect(128, 128, 28);
        Image img = shape.texture->Pixels();
        // Only the colour is replaced; keeping the alpha keeps the rounded corners and their soft
        // edges.
        for (Color32& c : img.MutablePixels())
            c = {196, 200, 208, c.a};
        Image inner = Pictures::RoundedRect(88, 88, 16).texture->Pixels();
        // The inner tile is centred: 20 + 88 + 20 = 128.
        img.BlendFrom(inner, 20, 20, Color::RGBA8(170, 175, 186));
        tex = Texture::Create(std::move(img), "placeholder");
    }
    return tex;
}

// Transparent margins off, a small one back, so icons centre on their pivot.
Image TrimToInk(const Image& img, int margin) {
    // The box starts inside out, so the first inked pixel sets all four sides, and x1 still at -1
    // afterwards means there was no ink.
    int x0 = img.Width(), y0 = img.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).a > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return img;
    // Both ends are inclusive, hence the + 1. Ink in columns 5 to 12 is 8 wide, and a margin of 2
    // makes the result 12 wide.
    Image inked = img.Crop({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    Image out(inked.Width() + 2 * margin, inked.Height() + 2 * margin);
    out.BlendFrom(inked, margin, margin);
    return out;
}

// Code points that join or modify their neighbours (zero width joiner, variation selectors, keycap
// mark, tag characters). Emoji leaves them out of its glyph check, since a font can support a
// sequence without a picture for each of these.
bool IsSequencePart(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

// Names are matched in full by a linear search, so the sorting is only for readers, and the first
// of two equal names would win. An entry can't use code point 0, which means "not found".
const std::pair<const char*, char32_t> kIcons[] = {
    {"amazon", 0xf270},
    {"android", 0xf17b},
    {"apple", 0xf179},
    {"arrow-left", 0xf060},
    {"arrow-right", 0xf061},
    {"ban", 0xf05e},
    {"behance", 0xf1b4},
    {"bell", 0xf0f3},
    {"bitcoin", 0xf15a},
    {"bluetooth", 0xf293},
    {"bolt", 0xf0e7},
    {"camera", 0xf030},
    {"car", 0xf1b9},
    {"cc-mastercard", 0xf1f1},
    {"cc-paypal", 0xf1f4},
    {"cc-visa", 0xf1f0},
    {"check", 0xf00c},
    {"chevron-left", 0xf053},
    {"chevron-right", 0xf054},
    {"chrome", 0xf268},
    {"clock", 0xf017},
    {"codepen", 0xf1cb},
    {"cog", 0xf013},
    {"css3", 0xf13c},
    {"diamond", 0xf219},
    {"dribbble", 0xf17d},
    {"dropbox", 0xf16b},
    {"edge", 0xf282},
    {"envelope", 0xf0e0},
    {"etsy", 0xf2d7},
    {"exclamation", 0xf12a},
    {"facebook", 0xf09a},
    {"facebook-official", 0xf230},
    {"firefox", 0xf269},
    {"flag", 0xf024},
    {"flickr", 0xf16e},
    {"foursquare", 0xf180},
    {"futbol", 0xf1e3},
    {"gamepad", 0xf11b},
    {"gift", 0xf06b},
    {"github", 0xf09b},
    {"gitlab", 0xf296},
    {"globe", 0xf0ac},
    {"google", 0xf1a0},
    {"hand-pointer", 0xf25a},
    {"heart", 0xf004},
    {"home", 0xf015},
    {"hourglass", 0xf252},
    {"html5", 0xf13b},
    {"imdb", 0xf2d8},
    {"info", 0xf129},
    {"instagram", 0xf16d},
    {"internet-explorer", 0xf26b},
    {"lastfm", 0xf202},
    {"lightbulb", 0xf0eb},
    {"linkedin", 0xf0e1},
    {"linux", 0xf17c},
    {"lock", 0xf023},
    {"map-marker", 0xf041},
    {"medium", 0xf23a},
    {"meetup", 0xf2e0},
    {"music", 0xf001},
    {"opera", 0xf26a},
    {"paper-plane", 0xf1d8},
    {"pause", 0xf04c},
    {"paypal", 0xf1ed},
    {"phone", 0xf095},
    {"pinterest", 0xf0d2},
    {"plane", 0xf072},
    {"play", 0xf04b},
    {"qq", 0xf1d6},
    {"question", 0xf128},
    {"quora", 0xf2c4},
    {"reddit", 0xf1a1},
    {"refresh", 0xf021},
    {"rocket", 0xf135},
    {"safari", 0xf267},
    {"share", 0xf1e0},
    {"shopping-bag", 0xf290},
    {"shopping-cart", 0xf07a},
    {"skype", 0xf17e},
    {"slack", 0xf198},
    {"smile", 0xf118},
    {"snapchat", 0xf2ab},
    {"snapchat-ghost", 0xf2ac},
    {"soundcloud", 0xf1be},
    {"spotify", 0xf1bc},
    {"stack-overflow", 0xf16c},
    {"star", 0xf005},
    {"star-o", 0xf006},
    {"steam", 0xf1b6},
    {"telegram", 0xf2c6},
    {"thumbs-up", 0xf164},
    {"times", 0xf00d},
    {"trello", 0xf181},
    {"tripadvisor", 0xf262},
    {"trophy", 0xf091},
    {"tumblr", 0xf173},
    {"twitch", 0xf1e8},
    {"twitter", 0xf099},
    {"unlock", 0xf09c},
    {"usb", 0xf287},
    {"user", 0xf007},
    {"users", 0xf0c0},
    {"video-camera", 0xf03d},
    {"vimeo", 0xf27d},
    {"vk", 0xf189},
    {"volume-off", 0xf026},
    {"volume-up", 0xf028},
    {"wechat", 0xf1d7},
    {"weibo", 0xf18a},
    {"whatsapp", 0xf232},
    {"windows", 0xf17a},
    {"wordpress", 0xf19a},
    {"yahoo", 0xf19e},
    {"youtube", 0xf167},
    {"youtube-play", 0xf16a},
};

// Placeholders are stored this way too, so a failed request isn't tried and logged again while its
// entry is held.
Sprite Remember(const std::string& key, Sprite s) {
    return Cache().Store(key, std::move(s));
}

} // namespace

// Each call wraps the shared texture in a new sprite, so scale and name can differ while the
// texture stays the one IsPlaceholder looks for.
Sprite Glyphs::Placeholder(float ppu) {
    Sprite s = Sprite::FromTexture(PlaceholderTexture(), ppu);
    s.name = "placeholder";
    return s;
}

bool Glyphs::IsPlaceholder(const Sprite& sprite) {
    return sprite.texture == PlaceholderTexture();
}

// The checks run from cheap to costly: cache, font, glyphs, and only then rendering.
Sprite Glyphs::Emoji(std::string_view utf8, float ppu) {
    // The scale is part of the key because the cached sprite carries it, so one emoji at two
    // scales is rendered and stored twice.
    std::string key = "emoji:" + std::string(utf8) + ":" + std::to_string(ppu);
    if (const Sprite* cached = Cache().Find(key)) return *cached;
    TTF_Font* font = Fonts::Get(FontFace::Emoji, 109);
    if (!font) return Remember(key, Placeholder(ppu)); // Fonts logged the missing file
    std::u32string cps = DecodeUtf8(utf8);
    // Text without code points counts as missing, as the loop below would find nothing wrong with
    // it.
    bool provided = !cps.empty();
    for (char32_t cp : cps)
        if (!IsSequencePart(cp) && !TTF_GlyphIsProvided32(font, cp)) provided = false;
    if (!provided) {
        EngineLog::Error("no emoji picture for \"" + std::string(utf8) + "\"");
        return Remember(key, Placeholder(ppu));
    }
    // The copy into a std::string supplies the terminating zero that SDL_ttf needs and a
    // string_view doesn't promise.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    Image img = ImageFromSurface(surface);
    // The rendered surface belongs to the caller, so it is freed here on the good path and the
    // failing one alike.
    if (surface) SDL_FreeSurface(surface);
    if (img.Empty()) {
        EngineLog::Error("cannot render emoji \"" + std::string(utf8) + "\": " + TTF_GetError());
        return Remember(key, Placeholder(ppu));
    }
    Sprite s = Sprite::FromTexture(Texture::Create(std::move(img), key), ppu);
    s.name = std::string(utf8);
    return Remember(key, s);
}

// Each letter is moved by its place in the alphabet: "fr" becomes F and R, at offsets 5 and 17,
// giving 0x1F1EB and 0x1F1F7. A bad second letter also drops the first, so the result is a whole
// pair or nothing.
std::string Glyphs::FlagSequence(std::string_view code) {
    if (code.size() != 2) return {};
    std::string out;
    for (char c : code) {
        char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (u < 'A' || u > 'Z') return {};
        render_internal::AppendUtf8(out, 0x1F1E6 + static_cast<char32_t>(u - 'A'));
    }
    return out;
}

// Keyed by the sequence and not the code, so "fr" and "FR" share an entry; the sprite keeps the
// spelling that was asked for first. A malformed code returns before the cache and is logged on
// each call.
Sprite Glyphs::Flag(std::string_view code, float ppu) {
    std::string seq = FlagSequence(code);
    if (seq.empty()) {
        EngineLog::Error("not a country code: \"" + std::string(code) + "\"");
        return Placeholder(ppu);
    }
    std::string key = "flag:" + seq + ":" + std::to_string(ppu);
    if (const Sprite* cached = Cache().Find(key)) return *cached;
    // Emoji caches its own result under another key, so putting a placeholder in its place below
    // doesn't alter what Emoji returns for the same text.
    Sprite s = Emoji(seq, ppu);
    // Shaping joins a known pair into one picture; an unknown pair stays two letters wide.
    if (!IsPlaceholder(s) && s.region.width > s.region.height * 3 / 2) {
        // At a height of 128 the limit is 192: a joined flag about 136 wide passes, while two
        // letters of that width side by side, about 272, end up here.
        EngineLog::Error("no flag for country code \"" + std::string(code) + "\"");
        s = Placeholder(ppu);
    }
    // Placeholders are renamed as well, which is why they have to be recognised by texture and not
    // by name.
    s.name = std::string(code);
    return Remember(key, s);
}

char32_t Glyphs::IconCodepoint(std::string_view name) {
    for (const auto& [n, cp] : kIcons)
        if (name == n) return cp;
    return 0;
}

Sprite Glyphs::Icon(std::string_view name, int size, float ppu) {
    char32_t cp = IconCodepoint(name);
    if (cp == 0) {
        EngineLog::Error("unknown icon \"" + std::string(name) + "\"");
        return Placeholder(ppu);
    }
    Sprite s = Icon(cp, size, ppu);
    // The name goes on the returned copy; the cached sprite, which is found by code point, is left
    // as it was.
    if (!IsPlaceholder(s)) s.name = std::string(name);
    return s;
}

Sprite Glyphs::Icon(char32_t cp, int size, float ppu) {
    // Clamping before the key is built lets sizes with the same result share one entry, such as 2
    // and 4.
    size = std::clamp(size, 4, 1024);
    // The code point goes in as a decimal number: 0xf005 at size 128 starts the key with
    // "icon:61445:128:".
    std::string key = "icon:" + std::to_string(static_cast<uint32_t>(cp)) + ":" +
                      std::to_string(size) + ":" + std::to_string(ppu);
    if (const Sprite* cached = Cache().Find(key)) return *cached;
    TTF_Font* font = Fonts::Get(FontFace::Icons, size);
    if (!font) return Remember(key, Placeholder(ppu));
    if (!TTF_GlyphIsProvided32(font, cp)) {
        EngineLog::Error("the icon font has no glyph " + std::to_string(static_cast<uint32_t>(cp)));
        return Remember(key, Placeholder(ppu));
    }
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    Image img = ImageFromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    if (img.Empty()) return Remember(key, Placeholder(ppu));
    // After trimming, the picture's height is that of the ink plus 4, which generally differs from
    // `size`.
    Sprite s = Sprite::FromTexture(Texture::Create(TrimToInk(img, 2), key), ppu);
    return Remember(key, s);
}

// Sprites already handed out share ownership of their textures and stay usable. The placeholder
// texture isn't touched, so older placeholders are still recognised.
void Glyphs::ClearCache() {
    Cache().Clear();
}

size_t Glyphs::CacheBytes() {
    return Cache().Bytes();
}

size_t Glyphs::CacheBudget() {
    return Cache().Budget();
}

void Glyphs::SetCacheBudget(size_t bytes) {
    Cache().SetBudget(bytes);
}

} // namespace engine
