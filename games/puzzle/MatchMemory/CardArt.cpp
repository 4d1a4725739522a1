/*
 * Composes card sprites from blended images and keeps them in one cache shared by Back, Front and
 * Picture. Each builds a key from all its arguments, returns the cached sprite on a hit, and
 * otherwise makes an image and stores it under that key. Cards are layered from the bottom up,
 * shadow first, so later blends cover earlier ones.
 */
#include "games/puzzle/MatchMemory/CardArt.h"

#include <cmath>
#include <string>

#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Text.h"

namespace MatchMemory::CardArt {
namespace {

constexpr float kShadowBlur = 12;
constexpr int kShadowDx = 3, kShadowDy = 7; // pixels right and down
constexpr float kShadowAlpha = 0.55f;

// Card faces and backs of a few layouts plus the pictures of recent boards.
engine::SpriteCache& Cache() {
    static engine::SpriteCache cache(3u << 20);
    return cache;
}

// Puts a separator before each value so that neighbouring numbers cannot run together: front with
// 200, 280 and 16 gives front|200.000000|280.000000|16.000000. Whatever changes the picture must
// be in the key, or a wrong sprite would come back.
std::string Key(std::string_view kind, std::initializer_list<float> values) {
    std::string key(kind);
    for (float v : values) {
        key += '|';
        key += std::to_string(v);
    }
    return key;
}

// A sprite may cover only part of its texture, hence the crop to its region.
engine::Image PixelsOf(const engine::Sprite& sprite) {
    return sprite.texture->Pixels().Crop(sprite.region);
}

// Blends `layer` centred on the canvas, moved by (dx, dy) pixels (y down).
void Centred(engine::Image& canvas, const engine::Image& layer, engine::Color tint, int dx = 0,
             int dy = 0) {
    canvas.BlendFrom(layer, (canvas.Width() - layer.Width()) / 2 + dx,
                     (canvas.Height() - layer.Height()) / 2 + dy, tint);
}

// A canvas with the card's shadow on it.
engine::Image ShadowCanvas(int width, int height, float radius) {
    // The margin is added on both sides, so the finished sprite is larger than the card it shows.
    engine::Image canvas(width + 2 * kShadowMargin, height + 2 * kShadowMargin);
    Centred(canvas, PixelsOf(engine::Pictures::SoftShadow(width, height, radius, kShadowBlur)),
            engine::Color{1, 1, 1, kShadowAlpha}, kShadowDx, kShadowDy);
    return canvas;
}

engine::Sprite Store(const std::string& key, engine::Image image, const std::string& name) {
    auto sprite = engine::Sprite::FromTexture(engine::Texture::Create(std::move(image), name));
    return Cache().Store(key, std::move(sprite));
}

const engine::Sprite* Find(const std::string& key) {
    return Cache().Find(key);
}

} // namespace

engine::Sprite Back(int width, int height, float radius, engine::Color back, engine::Color mark) {
    const std::string key = Key("back", {float(width), float(height), radius, back.r, back.g,
                                         back.b, back.a, mark.r, mark.g, mark.b, mark.a});
    if (const engine::Sprite* s = Find(key)) return *s;
    engine::Image canvas = ShadowCanvas(width, height, radius);
    Centred(canvas, PixelsOf(engine::Pictures::RoundedRect(width, height, radius)), back);
    // The frame is 28 pixels smaller than the card both ways, which leaves 14 on each side once
    // centred.
    Centred(canvas,
            PixelsOf(engine::Pictures::RoundedFrame(width - 28, height - 28, radius - 10, 4)),
            mark);
    engine::TextStyle style;
    style.size = height * 45 / 100;
    style.bold = true;
    // When no glyphs are available, the back is stored without its question mark.
    if (auto text = engine::TextRenderer::Get("?", style); text && text->glyphs)
        Centred(canvas, text->glyphs->Pixels(), mark);
    return Store(key, std::move(canvas), "memory card back");
}

engine::Sprite Front(int width, int height, float radius) {
    const std::string key = Key("front", {float(width), float(height), radius});
    if (const engine::Sprite* s = Find(key)) return *s;
    engine::Image canvas = ShadowCanvas(width, height, radius);
    Centred(canvas, PixelsOf(engine::Pictures::RoundedRect(width, height, radius)),
            engine::Color::White());
    return Store(key, std::move(canvas), "memory card face");
}

engine::Sprite Picture(std::string_view emoji, int width) {
    const std::string key = Key(std::string("picture ") + std::string(emoji), {float(width)});
    if (const engine::Sprite* s = Find(key)) return *s;
    engine::Image glyph = PixelsOf(engine::Glyphs::Emoji(emoji));
    // Guards the division below. Nothing is stored here, so a later call tries the glyph again.
    if (glyph.Empty()) return engine::Glyphs::Emoji(emoji);
    // Keeps the proportions: a glyph of 120 by 100 pixels asked for at width 60 becomes 50 high.
    int height = static_cast<int>(std::lround(float(width) * glyph.Height() / glyph.Width()));
    return Store(key, glyph.Resized(width, height), "memory picture");
}

} // namespace MatchMemory::CardArt
