/*
 * Paints the cup, its open end, the ball and a shadow from formulas and keeps each result for
 * later calls. A sprite function hands Cached a key and a maker; the maker runs only when the key
 * is new, and calls Paint with a shader that gives the colour of a point, with zero alpha outside
 * the shape. In the cup's shader the first part that matches decides the point, so its tests run
 * from front to back.
 */
#include "games/puzzle/CupMonte/CupArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/Image.h"

namespace CupMorte::CupArt {
namespace {

using engine::Color;

// Colour (premultiplied by nothing) and coverage of one sample point, in pixel units with y
// down.
using Shader = std::function<Color(float x, float y)>;

// Paints with 4 x 4 samples per pixel, so edges come out smooth.
engine::Image Paint(int width, int height, const Shader& shade) {
    constexpr int kSamples = 4;
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Color c = shade(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                    // Colour is weighted by alpha so that clear samples do not darken an edge.
                    // With 8 of 16 samples opaque red, r / a is still full red and the alpha is 8
                    // / 16 = 0.5.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // A pixel with no covered sample stays as the image was created, and the division by a
            // never meets zero.
            if (a <= 0) continue;
            image.Set(x, y,
                      engine::Color32::From({r / a, g / a, b / a, a / (kSamples * kSamples)}));
        }
    }
    return image;
}

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Leaves alpha alone. The clamp is needed because callers pass factors above 1, such as Glossy's
// 1.05 at the middle.
Color Scaled(Color c, float k) {
    return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f),
            std::clamp(c.b * k, 0.f, 1.f), c.a};
}

// A round surface lit from the upper left: u runs -1..1 across it.
Color Glossy(Color base, float u) {
    // Falls from 0.58 + 0.47 = 1.05 at u = 0 to about 0.71 at either side.
    const float diffuse = 0.58f + 0.47f * std::cos(u * 1.3f);
    const float shine = std::exp(-std::pow((u + 0.42f) / 0.14f, 2.f));
    const float rim = std::exp(-std::pow((u - 0.78f) / 0.12f, 2.f)) * 0.18f; // bounce light
    return Mix(Scaled(base, diffuse + rim), Color::White(), shine * 0.55f);
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// The key has to carry everything that changes the picture, because a later call with the same key
// gets the stored sprite without running its maker.
engine::Sprite Cached(const std::string& key, const std::function<engine::Image()>& make) {
    static std::map<std::string, engine::Sprite> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto sprite = engine::Sprite::FromTexture(engine::Texture::Create(make(), "CupMonte " + key));
    cache[key] = sprite;
    return sprite;
}

constexpr Color kCupRed = Color::RGBA8(214, 44, 58);
constexpr Color kCupTop = Color::RGBA8(240, 104, 104);
constexpr Color kRimRed = Color::RGBA8(168, 26, 42);
constexpr Color kGold = Color::RGBA8(255, 204, 72);

} // namespace

engine::Sprite Cup() {
    return Cached("cup", [] {
        const float w = kCupWidth, h = kCupHeight, cx = w / 2;
        // At 290 x 330 the body runs from y = 30 to 304 and the rim's lower ellipse reaches 324,
        // still inside the picture.
        const float top = 30, bottom = h - 26; // the body between the two ellipses
        const float topHalf = 0.29f * w, botHalf = 0.44f * w;
        const float topRy = 18, rimRy = 20, rimHalf = botHalf + 7, rimTop = bottom - 30;
        // Half the body's width at y, from 84.1 at the top to 127.6 at the bottom. It refers to
        // the locals above, so it must not outlive this call.
        auto half = [&](float y) {
            return topHalf + (botHalf - topHalf) * std::clamp((y - top) / (bottom - top), 0.f, 1.f);
        };
        return Paint(kCupWidth, kCupHeight, [=](float x, float y) -> Color {
            // The rim: a wider band at the open end, with its rounded lower edge.
            if ((y >= rimTop && y <= bottom && std::fabs(x - cx) <= rimHalf) ||
                InEllipse(x, y, cx, bottom, rimHalf, rimRy)) {
                const float u = (x - cx) / rimHalf;
                Color c = Glossy(kRimRed, u);
                if (y < rimTop + 5) c = Scaled(c, 0.8f); // the step down onto the rim
                return c;
            }
            // The closed end seen from a little above.
            if (InEllipse(x, y, cx, top, topHalf, topRy)) {
                const float u = (x - cx) / topHalf;
                const float v = (y - top) / topRy;
                return Scaled(Glossy(kCupTop, u * 0.7f), 1.02f - 0.1f * v);
            }
            // Has to follow the two ellipse tests: the closed end reaches above top and the rim
            // below bottom.
            if (y < top || y > bottom) return {0, 0, 0, 0};
            const float hw = half(y);
            if (std::fabs(x - cx) > hw) return {0, 0, 0, 0};
            const float u = (x - cx) / hw;
            const float t = (y - top) / (bottom - top);
            // Two gold bands, curved like the cup's rings.
            const float bow = 0.045f * (1 - u * u);
            // Lowers the bands toward the middle: the first starts at t = 0.22 at the sides but
            // 0.265 in the centre, about 12 pixels further down.
            const float tb = t - bow;
            const bool band = (tb > 0.22f && tb < 0.3f) || (tb > 0.52f && tb < 0.56f);
            return Glossy(band ? kGold : kCupRed, u);
        });
    });
}

engine::Sprite Mouth() {
    return Cached("mouth", [] {
        const float w = kMouthWidth, h = kMouthHeight, cx = w / 2, cy = h / 2;
        return Paint(kMouthWidth, kMouthHeight, [=](float x, float y) -> Color {
            if (!InEllipse(x, y, cx, cy, w / 2, h / 2)) return {0, 0, 0, 0};
            // Darker deep inside, the inner wall catching a little light at the top.
            const float v = (y - cy) / (h / 2);
            return Mix(Color::RGBA8(118, 18, 30), Color::RGBA8(40, 6, 14), 0.5f + 0.5f * v);
        });
    });
}

engine::Sprite Ball() {
    return Cached("ball", [] {
        const float d = kBallDiameter, r = d / 2;
        return Paint(kBallDiameter, kBallDiameter, [=](float x, float y) -> Color {
            // A point on a unit ball; ny is flipped because picture rows run down while the light
            // is given with y up.
            const float nx = (x - r) / r, ny = (r - y) / r;
            const float rr = nx * nx + ny * ny;
            if (rr > 1) return {0, 0, 0, 0};
            const float nz = std::sqrt(1 - rr);
            // Light from the upper left and in front.
            const float lx = -0.45f, ly = 0.55f, lz = 0.70f;
            const float diffuse = std::max(0.f, nx * lx + ny * ly + nz * lz);
            const float hz = nz * 2 * (nx * lx + ny * ly + nz * lz) - lz; // reflected z
            // Clamped first, because an even power would turn a negative hz into a highlight.
            const float spec = std::pow(std::max(0.f, hz), 24.f);
            Color c = Scaled(Color::RGBA8(255, 186, 28), 0.45f + 0.7f * diffuse);
            return Mix(c, Color::White(), spec * 0.9f);
        });
    });
}

engine::Sprite Shadow(int width, int height) {
    return Cached("shadow" + std::to_string(width) + "x" + std::to_string(height), [=] {
        const float cx = width / 2.f, cy = height / 2.f;
        return Paint(width, height, [=](float x, float y) -> Color {
            const float dx = (x - cx) / cx, dy = (y - cy) / cy;
            const float rr = dx * dx + dy * dy;
            if (rr >= 1) return {0, 0, 0, 0};
            // Squaring makes the shadow fade out without a visible edge: 0.35 in the centre, about
            // 0.2 half way out, 0 at the border.
            return {0, 0, 0, 0.35f * (1 - rr) * (1 - rr)};
        });
    });
}

} // namespace CupMorte::CupArt
