/*
 * Paints the ball, plank and ground pixel by pixel when the scene is built, and bobs an object up
 * and down. Each painter works out a pixel's distance to a shape's edge, turns it into coverage or
 * a colour blend, and passes the finished image on to become a sprite. Row 0 is the top of a
 * picture.
 */
#include "games/action/BasketFall/Look.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

namespace BasketFall::Look {

using engine::Color;
using engine::Color32;

namespace {

// Eases from 0 at edge0 to 1 at edge1 with flat ends; the edges must differ, as their difference
// is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

// At 100 pixels per unit, the 180 x 36 plank comes out 1.8 x 0.36 units.
engine::Sprite Finish(engine::Image image, const char* name) {
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image), name), 100);
}

// A cheap repeatable jitter in [0, 1) for grain and grass.
float Jitter(uint32_t i) {
    // Unsigned overflow wraps, so the same index gives the same value on each run; keeping 16 bits
    // and dividing by 65536 holds the result below 1.
    uint32_t h = i * 2654435761u + 0x9e3779b9u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65536.f;
}

} // namespace

engine::Sprite BallPicture(int diameter) {
    engine::Image image(diameter, diameter);
    const float r = diameter * 0.5f;
    const Color lit = Color::RGBA8(255, 156, 74), shade = Color::RGBA8(206, 88, 30);
    const Color seam = Color::RGBA8(52, 28, 20);
    const float seamWidth = diameter * 0.035f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            // Samples the pixel's centre in units of the radius: for diameter 80, column 0 gives
            // (0.5 - 40) / 40 = -0.9875.
            const float px = (x + 0.5f - r) / r, py = (r - y - 0.5f) / r; // -1..1, y up
            const float d = std::sqrt(px * px + py * py);
            // Fades out over the outermost 1.5 pixels, whatever the ball's size.
            const float cover = 1 - Smooth(1 - 1.5f / r, 1, d);
            if (cover <= 0) continue;
            // Light from the top left.
            const float light = std::clamp(0.5f + 0.5f * (-0.6f * px + 0.7f * py), 0.f, 1.f);
            Color c = Mix(shade, lit, light * (1 - 0.35f * d * d));
            // Seams: the two great circles through the middle and two side curves.
            const float side =
                std::abs(std::sqrt(std::max(0.f, (px - 1.25f) * (px - 1.25f) + py * py)) - 0.95f);
            const float side2 =
                std::abs(std::sqrt(std::max(0.f, (px + 1.25f) * (px + 1.25f) + py * py)) - 0.95f);
            // Multiplying by r turns the nearest seam's distance into pixels, the unit of
            // seamWidth. The side curves are circles of radius 0.95 centred 1.25 out, so they
            // cross the horizontal axis at 0.3 and -0.3.
            const float s = std::min({std::abs(px), std::abs(py), side, side2}) * r;
            c = Mix(c, seam, 1 - Smooth(seamWidth * 0.5f, seamWidth * 0.5f + 1.2f, s));
            // A darker rim so the ball stands out on the sky.
            c = Mix(c, seam, Smooth(0.9f, 1, d) * 0.6f);
            c.a = cover;
            image.Set(x, y, Color32::From(c));
        }
    return Finish(std::move(image), "BasketFall ball");
}

engine::Sprite PlankPicture(int width, int height) {
    engine::Image image(width, height);
    const Color wood = Color::RGBA8(176, 112, 60), dark = Color::RGBA8(112, 66, 34);
    const float radius = height * 0.35f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Clamping finds the nearest point of the plank's inner rectangle, and the distance to
            // it rounds the corners. For 180 x 36 the radius is 12.6; the corner pixel lies 12.1
            // away on both axes, so d is about 17.1 and it stays clear.
            const float cx = std::clamp(x + 0.5f, radius, width - radius);
            const float cy = std::clamp(y + 0.5f, radius, height - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = 1 - Smooth(radius - 1.5f, radius, d);
            if (cover <= 0) continue;
            const float grain = 0.5f + 0.5f * std::sin(y * 0.55f + std::sin(x * 0.045f) * 2.2f);
            // Besides the grain, the wood darkens over the last 7 pixels before the edge.
            Color c = Mix(wood, dark, 0.18f * grain + 0.5f * Smooth(radius - 7, radius, d));
            // A highlight that fades out over the top 30 percent of the height.
            c = Mix(c, Color::White(), 0.18f * (1 - Smooth(0, height * 0.3f, y)));
            c.a = cover;
            image.Set(x, y, Color32::From(c));
        }
    return Finish(std::move(image), "BasketFall plank");
}

engine::Sprite GroundPicture(int width, int height) {
    engine::Image image(width, height);
    const Color grassTop = Color::RGBA8(128, 210, 88), grass = Color::RGBA8(76, 164, 64);
    const Color soil = Color::RGBA8(150, 104, 66), soilDeep = Color::RGBA8(104, 70, 46);
    const int grassDepth = height / 5;
    for (int x = 0; x < width; ++x) {
        // Blades of grass poke up to 14 pixels above the lawn's edge.
        const int tuft = static_cast<int>(14 * Jitter(static_cast<uint32_t>(x / 6)));
        for (int y = 0; y < height; ++y) {
            // Six neighbouring columns share a tuft of 0 to 13, so a column's first painted row is
            // 14 - tuft. Depth counts from the blade's tip, which makes the soil line rise and
            // fall with the grass: at height 400 it starts between rows 81 and 94.
            const int depth = y - 14 + tuft;
            if (depth < 0) continue;
            Color c;
            if (depth < grassDepth)
                c = Mix(grassTop, grass, static_cast<float>(depth) / grassDepth);
            else
                c = Mix(soil, soilDeep,
                        static_cast<float>(depth - grassDepth) / (height - grassDepth));
            // About 1.5 percent of the soil pixels pass this threshold.
            if (depth >= grassDepth && Jitter(static_cast<uint32_t>(x * 977 + y)) > 0.985f)
                c = Mix(c, soilDeep, 0.7f); // pebbles
            image.Set(x, y, Color32::From(c));
        }
    }
    return Finish(std::move(image), "BasketFall ground");
}

void Bob::Start() {
    // Update offsets from this resting place instead of adding to the current position, so the
    // motion cannot drift.
    _rest = GetTransform().LocalPosition();
}

void Bob::Update() {
    _clock += engine::Time::DeltaTime();
    const float phase = std::sin(_clock / period * 2 * engine::kPi);
    GetTransform().SetLocalPosition(_rest + engine::Vec3{0, amplitude * phase, 0});
}

} // namespace BasketFall::Look
