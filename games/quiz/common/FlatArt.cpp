/*
 * Draws flat shapes into images in code and turns them into cached sprites. Paths are built by the
 * shape helpers, reshaped by the transforms, which return new paths, and rasterised by
 * FillPolygon. Plates and gradient tiles take another way: they start from the engine's ready-made
 * pictures, read back as pixels and then tinted or masked. Baked joins both to the renderer by
 * running a drawing function on a cache miss and storing the resulting sprite under its key.
 */
#include "games/quiz/common/FlatArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Pictures.h"
#include "engine/render/SpriteCache.h"

namespace quiz::FlatArt {
namespace {

constexpr int kSamples = 4; // per axis and pixel

// Counts the edges crossed by a ray going right from the point; an odd count means inside. The
// path must not be empty, or size() - 1 wraps around; FillPolygon turns away anything under three
// points.
bool Inside(const Path& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const engine::Vec2 a = p[i], b = p[j];
        // An edge counts when its ends lie on different sides of y. This skips horizontal edges,
        // which would divide by zero, and counts a corner shared by two edges once where the
        // outline passes through it.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Here src runs from 0 to 1 but dst from 0 to 255: dst 100, src 1 and a 0.5 give 127.5 + 50,
// rounded to 178.
uint8_t Mix(uint8_t dst, float src, float a) {
    return static_cast<uint8_t>(
        std::lround(std::clamp(src * 255.f * a + dst * (1 - a), 0.f, 255.f)));
}

} // namespace

void FillPolygon(engine::Image& image, const Path& points, engine::Color color) {
    if (points.size() < 3 || image.Empty()) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const engine::Vec2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The bounds are clipped to the image, so a polygon wholly outside leaves an empty range and
    // draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        engine::Color32* row = image.Row(y);
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += Inside(points, x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
            if (hits == 0) continue;
            // Coverage scales the opacity: 8 hits of 16 with an opaque colour give 0.5.
            const float a = color.a * hits / float(kSamples * kSamples);
            engine::Color32& d = row[x];
            const float da = d.a / 255.f;
            // Half opacity over half opacity gives 0.75, and the new colour's share k is then two
            // thirds. Over a fully transparent pixel k is 1, so the hidden old colour does not
            // show through.
            const float outA = a + da * (1 - a);
            // Straight alpha: colours mix by their share of the result's opacity.
            const float k = outA > 0 ? a / outA : 0;
            d.r = Mix(d.r, color.r, k), d.g = Mix(d.g, color.g, k), d.b = Mix(d.b, color.b, k);
            d.a = static_cast<uint8_t>(std::lround(std::clamp(outA, 0.f, 1.f) * 255.f));
        }
    }
}

Path Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Starts at the rightmost point and runs clockwise on screen. The first point is not repeated at
// the end, because Inside joins the last point to the first.
Path Ellipse(engine::Vec2 centre, engine::Vec2 radii, int segments) {
    Path p;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / segments;
        p.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
    return p;
}

// Leaves out `from`, which the caller's path should already end with; the last step has t = 1 and
// lands on `to`.
void AppendCurve(Path& path, engine::Vec2 from, engine::Vec2 control, engine::Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / steps, u = 1 - t;
        path.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
    }
}

// With y down, 90 degrees takes an offset of (10, 0) from the pivot to (0, 10), just below it.
Path Rotated(const Path& path, engine::Vec2 pivot, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    Path out;
    for (const engine::Vec2& p : path) {
        const engine::Vec2 d = p - pivot;
        out.push_back({pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c});
    }
    return out;
}

Path Moved(const Path& path, engine::Vec2 by) {
    Path out;
    for (const engine::Vec2& p : path)
        out.push_back(p + by);
    return out;
}

// With the axis at 100, x = 30 becomes 170. The point order now winds the other way, which the
// even-odd fill ignores.
Path MirroredX(const Path& path, float axisX) {
    Path out;
    for (const engine::Vec2& p : path)
        out.push_back({2 * axisX - p.x, p.y});
    return out;
}

engine::Image PixelsOf(const engine::Sprite& sprite) {
    if (!sprite.texture) return {};
    return sprite.texture->Pixels().Crop(sprite.region);
}

// Halves are whole pixels: a layer 50 wide on a canvas 101 wide starts at 25, leaving 26 on the
// right.
void BlendCentred(engine::Image& canvas, const engine::Image& layer, engine::Color tint) {
    canvas.BlendFrom(layer, (canvas.Width() - layer.Width()) / 2,
                     (canvas.Height() - layer.Height()) / 2, tint);
}

// The cache is shared by all callers and a hit skips `make`, so the key must name everything that
// changes the picture.
engine::Sprite Baked(const std::string& key, const std::function<engine::Image()>& make) {
    // A round shows a handful of tiles; those of earlier rounds are baked again when drawn.
    static engine::SpriteCache cache(4u << 20);
    if (const engine::Sprite* s = cache.Find(key)) return *s;
    engine::Sprite sprite = engine::Sprite::FromTexture(engine::Texture::Create(make(), key));
    sprite.name = key;
    return cache.Store(key, std::move(sprite));
}

engine::Sprite Plate(int width, int height, float radius, engine::Color color) {
    // The key uses the colour as bytes, so colours that convert to the same bytes share one plate.
    const engine::Color32 c = engine::Color32::From(color);
    const std::string key = "quiz plate " + std::to_string(width) + "x" + std::to_string(height) +
                            " r" + std::to_string(radius) + " #" + std::to_string(c.r) + "," +
                            std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                            std::to_string(c.a);
    return Baked(key, [&] {
        engine::Image canvas(width, height);
        BlendCentred(canvas, PixelsOf(engine::Pictures::RoundedRect(width, height, radius)), color);
        return canvas;
    });
}

engine::Image GradientTile(int width, int height, float radius, engine::Color top,
                           engine::Color bottom) {
    engine::Image tile = PixelsOf(engine::Pictures::Gradient(width, height, top, bottom));
    const engine::Image mask = PixelsOf(engine::Pictures::RoundedRect(width, height, radius));
    // The mask is read at the tile's coordinates, so if the sizes differ the gradient is returned
    // with its corners uncut.
    if (tile.Width() != mask.Width() || tile.Height() != mask.Height()) return tile;
    // Multiplying the alphas keeps the gradient's own transparency: 200 under a mask of 128 gives
    // 100, rounded down.
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x)
            tile.Row(y)[x].a = static_cast<uint8_t>(tile.Row(y)[x].a * mask.At(x, y).a / 255);
    return tile;
}

} // namespace quiz::FlatArt
