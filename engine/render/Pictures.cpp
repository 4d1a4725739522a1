/*
 * Draws simple shapes, gradients and shadows into images on the CPU and hands them out as sprites
 * from one shared cache. A request with parameters first clamps them, builds a text key from the
 * clamped values and looks it up; a hit returns a copy of the cached sprite, a miss fills an
 * image, wraps it in a texture and stores it under the same key. Most outlines are signed distance
 * functions that one routine turns into alpha, while gradients and shadows write their own pixels.
 * Whatever changes the pixels, the scale or the border must be part of the key, or two different
 * requests would share a picture.
 */
#include "engine/render/Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteCache.h"
#include "engine/render/UnitByte.h"

namespace engine {
namespace {

// Longest side of a picture in pixels. At four bytes a pixel a 4096 x 4096 image takes 64 MiB, so
// larger requests are cut rather than allocated.
constexpr int kMaxSize = 4096;

// The lower bound of 1 matters to the callers too: half of the smallest side is then at least 0.5,
// which keeps the bounds of their later thickness clamps in order, as std::clamp requires.
int ClampSize(int v) {
    return std::clamp(v, 1, kMaxSize);
}

// Panels, cards and glows at full-screen sizes are the largest pictures a run makes; the ones
// of a screen left long ago are made again when it comes back.
constexpr size_t kCacheBudget = 6u << 20;

// Built on the first request and kept for the rest of the run. The starting budget is 6,291,456
// bytes; one 720 x 1280 picture takes 3,686,400 of them, so two of that size do not fit together.
SpriteCache& Cache() {
    static SpriteCache cache(kCacheBudget);
    return cache;
}

// Joins the kind and the values with colons, so a disc of 64 pixels at 100 per unit gives
// "circle:64.000000:100.000000". std::to_string writes six decimals, so values that differ only
// beyond the sixth share a key.
std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string k = kind;
    for (float v : values)
        k += ':' + std::to_string(v);
    return k;
}

// Fills an image from a signed distance (pixels, negative inside), anti-aliased over one pixel.
Image FromDistance(int w, int h, const std::function<float(float, float)>& sdf) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        Color32* row = img.Row(y);
        for (int x = 0; x < w; ++x) {
            // The distance is taken at the pixel's centre, hence the half. Alpha is 1 from half a
            // pixel inside the outline, 0.5 on it and 0 from half a pixel outside; a distance of
            // 0.25 gives 0.25.
            float d = sdf(x + 0.5f, y + 0.5f);
            float a = std::clamp(0.5f - d, 0.f, 1.f);
            row[x] = {255, 255, 255, UnitToByte(a)};
        }
    }
    return img;
}

// Measures to the box shrunk by r on each side, then subtracts r to round it. With hw = 50 and r =
// 10, a point 50 right of the centre has qx = 10 and a negative qy, so the result is 10 - 10 = 0,
// on the outline. The min term gives the negative depth inside the inner box. r must not exceed hw
// or hh, which the callers ensure by clamping.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // Projects p onto the line and clamps to the ends. The floor on the squared length avoids
    // dividing by zero when a and b coincide; t is then 0 and the distance is to a.
    float t = std::clamp(Vec2::Dot(p - a, ab) / std::max(1e-9f, ab.SqrLength()), 0.f, 1.f);
    return (p - (a + ab * t)).Length();
}

// Signed distance to a closed polygon (any shape): edge distance, negative inside.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
    float best = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        best = std::min(best, SegmentDistance(p, poly[j], poly[i]));
        // Even-odd test: each edge crossed by a ray from p towards larger x flips the state, which
        // also works for the concave outline of a star. Comparing with > on both ends counts a
        // corner shared by two edges correctly and skips horizontal edges, so the division never
        // has a zero divisor.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

// The key must be the one the caller just failed to find, or the next request would miss again. It
// also names the texture and the sprite. Without a border argument the sprite gets the default
// one.
Sprite Store(const std::string& key, Image img, float ppu, SpriteBorder border = {}) {
    auto tex = Texture::Create(std::move(img), key);
    Sprite s = Sprite::FromTexture(tex, ppu);
    s.border = border;
    s.name = key;
    return Cache().Store(key, std::move(s));
}

// The result points at the cache's own entry, so callers copy the sprite at once instead of
// keeping the pointer across a later store or clear.
const Sprite* Find(const std::string& key) {
    return Cache().Find(key);
}

} // namespace

Sprite Pictures::Circle(int diameter, float ppu) {
    // Clamping comes before the key, so requests for 0 and 1 pixels share one entry.
    diameter = ClampSize(diameter);
    std::string key = Key("circle", {static_cast<float>(diameter), ppu});
    if (auto* s = Find(key)) return *s;
    float c = diameter / 2.f, r = diameter / 2.f;
    return Store(key,
                 FromDistance(diameter, diameter,
                              [&](float x, float y) { return std::hypot(x - c, y - c) - r; }),
                 ppu);
}

Sprite Pictures::Ring(int diameter, float thickness, float ppu) {
    diameter = ClampSize(diameter);
    thickness = std::clamp(thickness, 0.5f, diameter / 2.f);
    std::string key = Key("ring", {static_cast<float>(diameter), thickness, ppu});
    if (auto* s = Find(key)) return *s;
    float c = diameter / 2.f, mid = diameter / 2.f - thickness / 2;
    return Store(key,
                 FromDistance(diameter, diameter,
                              [&](float x, float y) {
                                  // Distance to the middle line of the band, less half its
                                  // thickness. For diameter 100 and thickness 10 the middle is at
                                  // 45, so radii 40 and 50 both give 0 and 45 gives -5.
                                  return std::fabs(std::hypot(x - c, y - c) - mid) - thickness / 2;
                              }),
                 ppu);
}

Sprite Pictures::RoundedRect(int width, int height, float radius, float ppu) {
    width = ClampSize(width), height = ClampSize(height);
    radius = std::clamp(radius, 0.f, std::min(width, height) / 2.f);
    std::string key =
        Key("rrect", {static_cast<float>(width), static_cast<float>(height), radius, ppu});
    if (auto* s = Find(key)) return *s;
    float hw = width / 2.f, hh = height / 2.f;
    // Rounded up so the whole corner lies inside the border: a radius of 7.5 gives 8 pixels on
    // each side.
    float b = std::ceil(radius);
    return Store(key,
                 FromDistance(width, height,
                              [&](float x, float y) {
                                  return RoundedBoxDistance(x, y, hw, hh, hw, hh, radius);
                              }),
                 ppu, {b, b, b, b});
}

Sprite Pictures::RoundedFrame(int width, int height, float radius, float thickness, float ppu) {
    width = ClampSize(width), height = ClampSize(height);
    radius = std::clamp(radius, 0.f, std::min(width, height) / 2.f);
    thickness = std::clamp(thickness, 0.5f, std::min(width, height) / 2.f);
    std::string key = Key(
        "rframe", {static_cast<float>(width), static_cast<float>(height), radius, thickness, ppu});
    if (auto* s = Find(key)) return *s;
    float hw = width / 2.f, hh = height / 2.f;
    // The larger of the two is used because a thick line with a small radius would otherwise reach
    // into the stretched middle.
    float b = std::ceil(std::max(radius, thickness));
    return Store(key,
                 FromDistance(width, height,
                              [&](float x, float y) {
                                  float d = RoundedBoxDistance(x, y, hw, hh, hw, hh, radius);
                                  // Keeps the band from the outline inwards. With thickness 4, d =
                                  // 0 and d = -4 both give 0, and d = -2 gives -2, so nothing is
                                  // drawn beyond the rectangle.
                                  return std::fabs(d + thickness / 2) - thickness / 2;
                              }),
                 ppu, {b, b, b, b});
}

Sprite Pictures::Polygon(int sides, int diameter, float ppu) {
    sides = std::clamp(sides, 3, 64);
    diameter = ClampSize(diameter);
    std::string key = Key("poly", {static_cast<float>(sides), static_cast<float>(diameter), ppu});
    if (auto* s = Find(key)) return *s;
    float c = diameter / 2.f, r = diameter / 2.f;
    std::vector<Vec2> poly;
    for (int i = 0; i < sides; ++i) {
        // Starting at 90 degrees puts the first corner at the top; four sides therefore make a
        // diamond, not an upright square.
        float a = (90.f + 360.f * i / sides) * kDeg2Rad;
        poly.push_back({c + r * std::cos(a), c - r * std::sin(a)}); // image rows run down
    }
    return Store(key,
                 FromDistance(diameter, diameter,
                              [&](float x, float y) {
                                  return PolygonDistance({x, y}, poly);
                              }),
                 ppu);
}

Sprite Pictures::Star(int points, int diameter, float innerRatio, float ppu) {
    points = std::clamp(points, 3, 32);
    diameter = ClampSize(diameter);
    innerRatio = std::clamp(innerRatio, 0.05f, 1.f);
    std::string key =
        Key("star", {static_cast<float>(points), static_cast<float>(diameter), innerRatio, ppu});
    if (auto* s = Find(key)) return *s;
    float c = diameter / 2.f, r = diameter / 2.f;
    std::vector<Vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are tips and odd ones notches, half a tip's spacing apart: five points step
        // by 36 degrees. A ratio of 1 yields a regular polygon with twice as many corners.
        float rr = i % 2 == 0 ? r : r * innerRatio;
        float a = (90.f + 180.f * i / points) * kDeg2Rad;
        poly.push_back({c + rr * std::cos(a), c - rr * std::sin(a)});
    }
    return Store(key,
                 FromDistance(diameter, diameter,
                              [&](float x, float y) {
                                  return PolygonDistance({x, y}, poly);
                              }),
                 ppu);
}

Sprite Pictures::Gradient(int width, int height, Color from, Color to, bool vertical, float ppu) {
    width = ClampSize(width), height = ClampSize(height);
    std::string key =
        Key("grad", {static_cast<float>(width), static_cast<float>(height), from.r, from.g, from.b,
                     from.a, to.r, to.g, to.b, to.a, vertical ? 1.f : 0.f, ppu});
    if (auto* s = Find(key)) return *s;
    // One colour per step along the gradient, repeated across it: full-screen backdrops are
    // made again after the cache let them go, so this is worth keeping cheap.
    const int steps = vertical ? height : width;
    std::vector<Color32> ramp(steps);
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 makes the last step exactly `to`: five steps give 0, 0.25, 0.5,
        // 0.75 and 1. A single step takes `from` and avoids dividing by zero.
        float t = steps > 1 ? i / float(steps - 1) : 0;
        ramp[i] = Color32::From(Color::Lerp(from, to, t));
    }
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        Color32* row = img.Row(y);
        if (vertical)
            std::fill(row, row + width, ramp[y]);
        else
            std::copy(ramp.begin(), ramp.end(), row);
    }
    return Store(key, std::move(img), ppu);
}

Sprite Pictures::SoftShadow(int width, int height, float radius, float blur, float ppu) {
    width = ClampSize(width), height = ClampSize(height);
    // The minimum keeps the division in the edge formula away from zero.
    blur = std::clamp(blur, 0.5f, 512.f);
    radius = std::clamp(radius, 0.f, std::min(width, height) / 2.f);
    std::string key =
        Key("shadow", {static_cast<float>(width), static_cast<float>(height), radius, blur, ppu});
    if (auto* s = Find(key)) return *s;
    // Room for the fade on each side, in whole pixels: a blur of 2.5 adds 3, so a width of 100
    // becomes 106.
    int pad = static_cast<int>(std::ceil(blur));
    int w = ClampSize(width + 2 * pad), h = ClampSize(height + 2 * pad);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The box is centred in the padded image but keeps the requested size, so the distance
            // grows through the padding.
            float d =
                RoundedBoxDistance(x + 0.5f, y + 0.5f, cx, cy, width / 2.f, height / 2.f, radius);
            // A Gaussian edge: half strength on the shape's outline, fading over `blur`.
            float a = 0.5f * std::erfc(d / (blur * 0.5f));
            img.Set(x, y, {0, 0, 0, UnitToByte(std::clamp(a, 0.f, 1.f))});
        }
    // The border covers both the padding and the corner, leaving the stretched middle with the
    // straight edges only.
    float b = std::ceil(radius + blur);
    return Store(key, std::move(img), ppu, {b, b, b, b});
}

Sprite Pictures::White() {
    // There are no parameters to tell apart, so a fixed key is enough.
    const std::string key = "white";
    if (auto* s = Find(key)) return *s;
    return Store(key, Image(4, 4, {255, 255, 255, 255}), 100);
}

size_t Pictures::CacheSize() {
    return Cache().Size();
}

size_t Pictures::CacheBytes() {
    return Cache().Bytes();
}

size_t Pictures::CacheBudget() {
    return Cache().Budget();
}

void Pictures::SetCacheBudget(size_t bytes) {
    Cache().SetBudget(bytes);
}

void Pictures::ClearCache() {
    Cache().Clear();
}

} // namespace engine
