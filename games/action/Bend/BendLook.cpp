/*
 * Paints each picture pixel by pixel into an Image and hands it to Finish, which makes a sprite of
 * it at 100 pixels a unit. Row 0 is the top of a picture, while a pivot's y of 0 is its bottom.
 * Grain and pebbles come from Jitter, a hash of the pixel's place, so a picture comes out the same
 * each time it is made.
 */
#include "games/action/Bend/BendLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"

namespace Bend::Look {

using engine::Color;
using engine::Color32;

namespace {

// Eases from 0 at edge0 to 1 at edge1, flat at both ends: a quarter of the way gives about 0.156.
// The edges must differ, since their gap is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

// Hashes i to a value from 0 up to, but not including, 1. The unsigned products may wrap, which is
// well defined, and the low 16 bits make the result.
float Jitter(uint32_t i) {
    uint32_t h = i * 2654435761u + 0x9e3779b9u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65536.f;
}

engine::Sprite Finish(engine::Image image, const char* name, engine::Vec2 pivot = {0.5f, 0.5f}) {
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image), name), 100, pivot);
}

// Disc coverage with a soft edge of one pixel.
float Disc(float x, float y, float cx, float cy, float r) {
    return 1 - Smooth(r - 0.8f, r + 0.8f, std::hypot(x - cx, y - cy));
}

} // namespace

engine::Sprite TurfTile() {
    // 120 x 60 pixels: rows from the line's top (left side of the strip) to its bottom.
    constexpr int w = 120, h = 60;
    engine::Image image(w, h);
    const Color grass = Color::RGBA8(104, 196, 82), grassDark = Color::RGBA8(62, 150, 64);
    const Color stone = Color::RGBA8(196, 146, 98), stoneDark = Color::RGBA8(150, 104, 70);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float v = static_cast<float>(y) / h; // 0 at the top edge
            // The wave swings the edge between 0.36 and 0.48 of the height, and its ten whole
            // periods in 120 pixels let neighbouring tiles join without a step.
            Color c;
            // Wavy turf edge, a tuft every 12 pixels.
            const float edge = 0.42f + 0.06f * std::sin(x * 2 * engine::kPi / 12.f);
            if (v < edge)
                c = Mix(grass, grassDark, v / edge);
            else
                c = Mix(stone, stoneDark, (v - edge) / (1 - edge));
            if (v >= edge && Jitter(static_cast<uint32_t>(x * 131 + y)) > 0.97f) c = stoneDark;
            image.Set(x, y, Color32::From(c));
        }
    return Finish(std::move(image), "Bend turf");
}

engine::Sprite EarthPicture(int width, int height) {
    engine::Image image(width, height);
    // One even colour, so the pieces beside the terrain meet the earth under it seamlessly.
    for (int y = 0; y < height; ++y) {
        const Color row = kSoil;
        for (int x = 0; x < width; ++x) {
            Color c = row;
            // Integer division gives each 3 x 3 block one value, so a pebble is a block and not a
            // lone pixel.
            const float j = Jitter(static_cast<uint32_t>(x / 3 * 7919 + y / 3));
            if (j > 0.992f)
                c = Mix(c, Color::RGBA8(60, 38, 32), 0.8f); // pebbles
            else if (j < 0.004f)
                c = Mix(c, Color::RGBA8(200, 160, 120), 0.5f);
            image.Set(x, y, Color32::From(c));
        }
    }
    return Finish(std::move(image), "Bend earth");
}

engine::Sprite EyesPicture() {
    constexpr int w = 44, h = 24;
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Color c(0, 0, 0, 0);
            for (float cx : {12.f, 32.f}) {
                const float white = Disc(px, py, cx, 12, 10);
                const float pupil = Disc(px, py, cx, 8.5f, 5); // looking up the picture
                const float shine = Disc(px, py, cx - 1.5f, 7, 1.6f);
                if (white > 0) {
                    Color e = Mix(Color::White(), Color::RGBA8(20, 30, 24), pupil);
                    e = Mix(e, Color::White(), shine);
                    // Coverage goes into alpha after the colours are mixed, so the rim fades out
                    // while staying white.
                    e.a = white;
                    c = e;
                }
            }
            image.Set(x, y, Color32::From(c));
        }
    return Finish(std::move(image), "Bend eyes");
}

engine::Sprite FlagPicture() {
    constexpr int w = 60, h = 110;
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c(0, 0, 0, 0);
            if (x >= 4 && x < 9) c = Color::RGBA8(90, 70, 60); // the pole
            if (x >= 9 && y >= 6 && y < 46) {
                // Squares of 10 pixels: x 9, y 6 gives 0 and is dark, x 19, y 6 gives 1 and is
                // white.
                const bool dark = ((x - 9) / 10 + (y - 6) / 10) % 2 == 0;
                c = dark ? Color::RGBA8(30, 30, 36) : Color::White();
            }
            if (y < 6 && x >= 2 && x < 11) c = Color::RGBA8(240, 190, 60); // the knob
            image.Set(x, y, Color32::From(c));
        }
    // The pole covers columns 4 to 8, whose middle is 6.5, so the sprite is placed by the pole's
    // foot.
    return Finish(std::move(image), "Bend flag", {6.5f / w, 0});
}

} // namespace Bend::Look
