/*
 * Paints the shell's pictures pixel by pixel in memory and hands them out as sprites: game cards,
 * a sun, a soft glow and rounded gradient panels. Shapes, texts and emoji are fetched as pixels,
 * recoloured, and laid over each other with straight-alpha blending; Store then turns the finished
 * image into a texture-backed sprite. A card starts from a game code, which is looked up and
 * turned into a recipe for PaintCard. The sun, the glow and the gradients are painted once and
 * kept in a cache held by the engine state, while a card is painted anew on every request, so its
 * caller should hold on to the sprite.
 */
#include "shell/ShellLook.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/EngineState.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Image.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"
#include "engine/render/UnitByte.h"
#include "shell/GameCatalogue.h"

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Sprite;

namespace ShellLook {
namespace {

// Eases from 0 at e0 to 1 at e1 with flat ends; the edges must differ, since their distance is the
// divisor. Smooth(0.35, 0.75, 0.55) has t = 0.5 and gives 0.5.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Source-over of a straight-alpha colour onto a pixel.
void Over(Color32& dst, Color src) {
    const float sa = std::clamp(src.a, 0.f, 1.f);
    // Leaving here also keeps oa above zero, which the division in mix depends on. White at alpha
    // 0.5 over opaque black gives v = 0.5, stored as 128, and the alpha stays 255.
    if (sa <= 0) return;
    const float da = dst.a / 255.f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t d, float s) {
        const float v = (s * sa + d / 255.f * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    dst = {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b),
           static_cast<uint8_t>(std::lround(oa * 255))};
}

// Takes just the sprite's own region of its texture; a sprite without a texture gives an empty
// image.
Image PixelsOf(const Sprite& s) {
    return s.texture ? s.texture->Pixels().Crop(s.region) : Image();
}

// A white rounded rectangle's coverage recoloured with a top-to-bottom blend.
Image GradientShape(const Sprite& shape, Color top, Color bottom) {
    Image img = PixelsOf(shape);
    // The last row has index height - 1, so it gets exactly `bottom`; with five rows, row 2 is the
    // even mix. The floor of 1 keeps a one-row shape from dividing by zero.
    const int h = std::max(1, img.Height() - 1);
    for (int y = 0; y < img.Height(); ++y) {
        const Color c = Color::Lerp(top, bottom, float(y) / h);
        Color32* row = img.Row(y);
        for (int x = 0; x < img.Width(); ++x) {
            const uint8_t a = row[x].a;
            // The shape's own colour is dropped and only its alpha survives, so smooth edges stay
            // smooth.
            row[x] = Color32::From({c.r, c.g, c.b, c.a * (a / 255.f)});
        }
    }
    return img;
}

// As Image::BlendFrom, with the common cases taken short: a clear source pixel leaves the
// canvas, an opaque one or one over a clear canvas pixel is copied (tinted).
void BlendInto(Image& canvas, const Image& layer, int x, int y, Color tint = Color::White()) {
    // The overlap is clipped to the canvas, so a layer may hang over any side. With x = -3 drawing
    // starts at canvas column 0 and layer column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(canvas.Width(), x + layer.Width());
    const int y1 = std::min(canvas.Height(), y + layer.Height());
    // Only the tint's colour is tested here; its alpha is applied separately through sa, on the
    // short path too.
    const bool white = tint.r == 1 && tint.g == 1 && tint.b == 1;
    auto channel = [](uint8_t v, float t) {
        return engine::UnitToByte(std::clamp(v / 255.f * t, 0.f, 1.f));
    };
    for (int py = y0; py < y1; ++py) {
        const Color32* s = layer.Row(py - y) + (x0 - x);
        Color32* d = canvas.Row(py) + x0;
        for (int px = x0; px < x1; ++px, ++s, ++d) {
            if (s->a == 0) continue;
            const float sa = s->a / 255.f * tint.a;
            if (sa <= 0) continue;
            if (d->a == 0 || sa >= 1) {
                *d = white ? Color32{s->r, s->g, s->b, engine::UnitToByte(std::min(sa, 1.f))}
                           : Color32{channel(s->r, tint.r), channel(s->g, tint.g),
                                     channel(s->b, tint.b), engine::UnitToByte(std::min(sa, 1.f))};
                continue;
            }
            // Here the canvas pixel is at least partly visible and the layer is not opaque. Black
            // at 0.18 over an opaque pixel leaves 82% of its colour and keeps it opaque.
            const float da = d->a / 255.f;
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, float t, uint8_t dc) {
                const float v = (sc / 255.f * t * sa + dc / 255.f * da * (1 - sa)) / oa;
                return engine::UnitToByte(std::clamp(v, 0.f, 1.f));
            };
            *d = {mix(s->r, tint.r, d->r), mix(s->g, tint.g, d->g), mix(s->b, tint.b, d->b),
                  engine::UnitToByte(oa)};
        }
    }
}

void BlendCentred(Image& canvas, const Image& layer, float cx, float cy,
                  Color tint = Color::White()) {
    BlendInto(canvas, layer, static_cast<int>(std::lround(cx - layer.Width() / 2.f)),
              static_cast<int>(std::lround(cy - layer.Height() / 2.f)), tint);
}

// A text's glyphs as a picture (white), or an empty one.
Image TextPixels(const std::string& text, int size, bool bold, int wrap = 0) {
    engine::TextStyle style;
    style.size = size;
    style.bold = bold;
    style.wrapWidth = wrap;
    auto picture = engine::TextRenderer::Get(text, style);
    if (!picture || !picture->glyphs) return Image();
    return picture->glyphs->Pixels();
}

Image EmojiPixels(const std::string& emoji, int height) {
    Image glyph = PixelsOf(engine::Glyphs::Emoji(emoji));
    // Must come before the width is worked out, which divides by the glyph's height. The width
    // follows the glyph's proportions: a 128 by 64 glyph at height 50 becomes 100 wide.
    if (glyph.Empty()) return glyph;
    const int width = static_cast<int>(std::lround(float(height) * glyph.Width() / glyph.Height()));
    return glyph.Resized(width, height);
}

Sprite Store(Image img, const std::string& name) {
    Sprite s = Sprite::FromTexture(engine::Texture::Create(std::move(img), name));
    s.name = name;
    return s;
}

struct CardRecipe {
    std::string picture; // an emoji, or a text
    bool isEmoji = true;
    std::string title, kind;
    Color top, bottom;
};

// The card: a white rounded body, the game's tile on the left, its title and kind on the right,
// on a soft shadow.
Image PaintCard(const CardRecipe& recipe, float pixelsPerUnit) {
    const std::string& picture = recipe.picture;
    const std::string& title = recipe.title;
    const std::string& kind = recipe.kind;
    const Color top = recipe.top, bottom = recipe.bottom;
    const bool isEmoji = recipe.isEmoji;
    // Every measure below is in card units times k. The limits match those in CardPixels, so the
    // painted size agrees with what callers are told for the same argument.
    const float k = std::clamp(pixelsPerUnit, 0.25f, 4.f);
    const int w = static_cast<int>(kCardSize.x * k), h = static_cast<int>(kCardSize.y * k);
    Image card = PixelsOf(engine::Pictures::RoundedRect(w, h, kCardRadius * k));
    const int margin = static_cast<int>(kCardMargin * k);
    // A faint lower edge gives the card some depth.
    for (int y = h - static_cast<int>(10 * k); y < h; ++y) {
        // Only colour changes in these rows; each pixel keeps its alpha, so the rounded lower
        // corners survive.
        Color32* row = card.Row(y);
        for (int x = 0; x < w; ++x)
            if (row[x].a) row[x] = Color32::From({0.9f, 0.89f, 0.95f, row[x].a / 255.f});
    }
    // The same inset is used from the left and from the top. It puts the tile's centre at h / 2 -
    // 4 * k, four units above the card's middle.
    const float tile = 226 * k, pad = (h - tile) / 2 - 4 * k;
    const float tileCx = pad + tile / 2, tileCy = pad + tile / 2;
    Image tileImg =
        GradientShape(engine::Pictures::RoundedRect(int(tile), int(tile), 34 * k), top, bottom);
    // A soft light on the upper half of the tile.
    for (int y = 0; y < tileImg.Height() / 2; ++y) {
        Color32* row = tileImg.Row(y);
        // Falls from 0.16 in the top row to nothing at half height. It is weighted by each pixel's
        // coverage below, so the tile's corners stay round.
        const float a = 0.16f * (1 - float(y) / (tileImg.Height() / 2.f));
        for (int x = 0; x < tileImg.Width(); ++x)
            if (row[x].a) Over(row[x], {1, 1, 1, a * row[x].a / 255.f});
    }
    BlendCentred(card, tileImg, tileCx, tileCy);
    if (isEmoji) {
        Image shadow = EmojiPixels(picture, int(150 * k));
        // The same glyph serves as its own shadow: a black tint wipes its colours and the alpha
        // scales it to 0.18. It must go down before the glyph itself, eight units lower.
        BlendCentred(card, shadow, tileCx, tileCy + 8 * k, Color{0, 0, 0, 0.18f});
        BlendCentred(card, shadow, tileCx, tileCy);
    } else {
        BlendCentred(card, TextPixels(picture, int(150 * k), true), tileCx, tileCy, Color::White());
    }
    const float textLeft = pad + tile + 30 * k, textWidth = w - textLeft - 28 * k;
    Image titleImg = TextPixels(title, int(40 * k), true, int(textWidth));
    Image kindImg = TextPixels(kind, int(26 * k), true);
    // Without kind pixels both the pill and the gap above it vanish, and the title alone is
    // centred. At k = 1 a title 48 pixels high with a pill makes a block of 48 + 16 + 44 = 108.
    const float gap = 16 * k, pillH = kindImg.Empty() ? 0 : 44 * k;
    const float block = titleImg.Height() + (pillH > 0 ? gap + pillH : 0);
    const float y0 = (h - block) / 2;
    BlendInto(card, titleImg, int(textLeft), int(y0), Ink());
    if (pillH > 0) {
        // Leaves 18 units on each side of the text; a corner radius of half the height gives the
        // pill round ends.
        const float pillW = kindImg.Width() + 36 * k;
        Image pill = GradientShape(engine::Pictures::RoundedRect(int(pillW), int(pillH), pillH / 2),
                                   top, bottom);
        const float py = y0 + titleImg.Height() + gap;
        BlendInto(card, pill, int(textLeft), int(py));
        BlendCentred(card, kindImg, textLeft + pillW / 2, py + pillH / 2);
    }
    // The card on its soft shadow, a little below it.
    const PixelSize size = CardPixels(k);
    Image framed(size.width, size.height);
    const float blur = 16 * k;
    Image shadow =
        PixelsOf(engine::Pictures::SoftShadow(w - int(20 * k), h - int(12 * k), 36 * k, blur));
    // The shadow goes on first so that the card covers its middle and only the rim shows. Centring
    // it makes its place independent of how large the shadow picture is.
    BlendCentred(framed, shadow, framed.Width() / 2.f, framed.Height() / 2.f + 12 * k,
                 Color{1, 1, 1, 0.6f});
    BlendInto(framed, card, margin, margin);
    return framed;
}

// The pictures of this run, kept with the engine.
struct PictureCache {
    // An invalid sprite marks a picture not yet painted; Sun and Glow test for that on each call.
    Sprite sun, glow; // invalid until made
    std::map<std::string, Sprite> gradients;
};

PictureCache& Cache() {
    return engine::EngineState<PictureCache>();
}

Sprite CardSprite(const CardRecipe& recipe, float pixelsPerUnit) {
    return Store(PaintCard(recipe, pixelsPerUnit), "game card " + recipe.title);
}

} // namespace

bool ArtFor(const std::string& code, GameArt& out) {
    const GameRecord* game = FindGame(code);
    // `out` is left untouched when the code is unknown.
    if (!game) return false;
    out = {game->cardEmoji, game->title, GameKindName(game->kind), game->cardTop, game->cardBottom};
    return true;
}

PixelSize CardPixels(float pixelsPerUnit) {
    const float k = std::clamp(pixelsPerUnit, 0.25f, 4.f);
    return {static_cast<int>(std::lround(kCardPictureSize.x * k)),
            static_cast<int>(std::lround(kCardPictureSize.y * k))};
}

Sprite GameCard(const std::string& code, float pixelsPerUnit) {
    GameArt art;
    // An unknown code still yields a card, so callers need no separate check.
    if (!ArtFor(code, art)) return MysteryCard(pixelsPerUnit);
    return CardSprite({art.emoji, true, art.title, art.kind, art.top, art.bottom}, pixelsPerUnit);
}

Sprite MysteryCard(float pixelsPerUnit) {
    return CardSprite(
        {"?", false, "New Game", "", Color::RGBA8(190, 190, 210), Color::RGBA8(130, 130, 158)},
        pixelsPerUnit);
}

// A square picture of side n painted per pixel from its distance to the centre (0 there, 1 at
// the edge) and its angle; `c` is the half side in pixels.
template <class Paint> Sprite PaintRadial(int n, const std::string& name, Paint paint) {
    Image img(n, n);
    const float c = n / 2.f;
    for (int y = 0; y < n; ++y) {
        Color32* row = img.Row(y);
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's middle, hence the half. The corners lie outside the
            // circle, with r up to about 1.41, so each painter must cope with r above 1.
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            paint(row[x], std::sqrt(dx * dx + dy * dy) / c, std::atan2(dy, dx), c);
        }
    }
    return Store(std::move(img), name);
}

Sprite Sun() {
    Sprite& sun = Cache().sun;
    if (!sun)
        sun = PaintRadial(480, "shell sun", [](Color32& px, float r, float theta, float c) {
            // Sixteen tapered rays, fading out towards the edge.
            const float wave = std::cos(16 * theta);
            // Three factors multiply: the cosine peaks every 22.5 degrees, the second clears the
            // ray by r = 0.98, and the third starts it beneath the disc's rim at 0.4.
            const float ray =
                Smooth(0.35f, 0.75f, wave) * (1 - Smooth(0.62f, 0.98f, r)) * Smooth(0.3f, 0.42f, r);
            Over(px, {1.f, 0.8f, 0.22f, 0.9f * ray});
            // A warm glow around the disc.
            const float glow = std::exp(-std::pow((r - 0.38f) / 0.16f, 2.f)) * 0.55f;
            // Strongest at r = 0.38 with 0.55, and about 0.2 at r = 0.54. It lies over the rays
            // and under the disc, so the order of the three Over calls matters.
            Over(px, {1.f, 0.88f, 0.4f, glow});
            // The disc: light in the middle, deeper gold at its rim.
            const float disc = std::clamp((0.4f - r) * c + 0.5f, 0.f, 1.f);
            const float t = std::clamp(r / 0.4f, 0.f, 1.f);
            const Color inner{1.f, 0.97f, 0.7f, 1}, outer{1.f, 0.74f, 0.16f, 1};
            // Squaring keeps the middle light for longer: halfway to the rim the colour has gone
            // only a quarter of the way to gold.
            Color col = Color::Lerp(inner, outer, t * t);
            col.a = disc;
            Over(px, col);
        });
    return sun;
}

Sprite Glow() {
    Sprite& glow = Cache().glow;
    if (!glow)
        glow = PaintRadial(256, "shell glow", [](Color32& px, float r, float, float) {
            // The clamp keeps the base from going negative in the corners, where a fractional
            // power would give no number. At r = 0.5 the alpha is about 0.29.
            px = Color32::From({1, 1, 1, std::pow(std::clamp(1 - r, 0.f, 1.f), 1.8f)});
        });
    return glow;
}

Sprite RoundedGradient(int width, int height, float radius, Color top, Color bottom) {
    std::map<std::string, Sprite>& cache = Cache().gradients;
    std::string key;
    // Everything that shapes the picture must go into the key, or two different panels would share
    // one. The commas keep neighbouring numbers apart.
    for (float v : {float(width), float(height), radius}) {
        key += std::to_string(v);
        key += ',';
    }
    for (Color c : {top, bottom}) {
        // Colours are compared as bytes, so two that round to the same bytes share a picture.
        const Color32 p = Color32::From(c);
        for (int v : {p.r, p.g, p.b, p.a}) {
            key += std::to_string(v);
            key += ',';
        }
    }
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Drawn at twice the size (sharp on dense screens), sliced at the corner radius, with a
    // middle to stretch however small the size asked for.
    const int least = static_cast<int>(std::ceil(radius * 4)) + 8;
    // Two doubled corners take 4 * radius pixels, and 8 more are left to stretch. With radius 20
    // the least side is 88, so a width of 30 gives 88 rather than 60.
    Sprite shape = engine::Pictures::RoundedRect(std::max(width * 2, least),
                                                 std::max(height * 2, least), radius * 2, 200);
    Sprite s = Store(GradientShape(shape, top, bottom), "shell gradient");
    // Store builds a fresh sprite, so the scale and the slicing border have to be set again,
    // before the copy goes into the cache.
    s.pixelsPerUnit = 200;
    s.border = shape.border;
    cache[key] = s;
    return s;
}

} // namespace ShellLook
