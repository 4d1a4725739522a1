#include "games/action/Mars/LaunchHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Draw.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"

namespace Mars {

using engine::Color;
using engine::Rect;

namespace {

void Label(engine::RenderBackend& backend, const char* text, float cx, float cy, int size,
           bool bold, Color color) {
    engine::TextStyle style;
    style.size = size;
    style.bold = bold;
    style.align = engine::TextAlign::Center;
    auto picture = engine::TextRenderer::Get(text, style);
    if (!picture || picture->width <= 0) return;
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    engine::DrawText(backend, *picture, engine::QuadForRect(Rect{cx - w / 2, cy - h / 2, w, h}),
                     color);
}

// One half: its highlight, the ring, the pressing hand, the push arrow and the caption.
void Zone(engine::RenderBackend& backend, float cx, float cy, float press, bool right) {
    // A soft glow behind the ring while the hand presses.
    auto glow = engine::Pictures::Circle(128);
    const float g = 96 + 20 * press;
    engine::DrawSprite(backend, glow, engine::QuadForRect(Rect{cx - g, cy - g, 2 * g, 2 * g}),
                       Color(1, 0.85f, 0.6f, 0.08f + 0.22f * press));
    auto ring = engine::Pictures::Ring(160, 8);
    const float r = 70 + 14 * press;
    engine::DrawSprite(backend, ring, engine::QuadForRect(Rect{cx - r, cy - r, 2 * r, 2 * r}),
                       Color(1, 1, 1, 0.35f + 0.45f * press));
    auto arrow = engine::Glyphs::Icon(right ? "arrow-right" : "arrow-left", 64);
    const float ax = cx + (right ? 1.f : -1.f) * (44 + 18 * press);
    engine::DrawSprite(
        backend, arrow,
        engine::QuadForRect(Rect{ax - 22, cy + 96 + 14 * press, 44, 44}, right ? 45.f : -45.f),
        Color::RGBA8(255, 214, 120, 230));
    auto hand = engine::Glyphs::Emoji("\xF0\x9F\x91\x86"); // pointing hand
    const float s = 1 - 0.12f * press;
    engine::DrawSprite(
        backend, hand,
        engine::QuadForRect(Rect{cx - 44 * s, cy - 70 - 10 * press, 88 * s, 84 * s}));
    Label(backend, right ? "RIGHT ROCKET" : "LEFT ROCKET", cx, cy - 120, 26, true,
          Color(1, 1, 1, 0.9f));
}

} // namespace

void LaunchHint::DrawLayer(engine::RenderBackend& backend) {
    const float w = static_cast<float>(backend.Width());
    const float cx = w / 2;

    // The middle line splitting the two rockets' halves.
    for (float y = 170; y < zonesY + 240; y += 36)
        backend.FillRect(Rect{cx - 2, y, 4, 18}, Color(1, 1, 1, 0.3f));

    // The hands press left, then right, a second each.
    const float t = engine::Time::RealTime();
    const float cycle = std::fmod(t, 2.f);
    auto pulse = [](float x) { return x < 0 || x > 1 ? 0.f : std::sin(x * engine::kPi); };
    Zone(backend, w * 0.25f, zonesY, pulse(cycle), false);
    Zone(backend, w * 0.75f, zonesY, pulse(cycle - 1), true);

    const float cardW = 600, cardH = 176;
    auto shadow =
        engine::Pictures::SoftShadow(static_cast<int>(cardW), static_cast<int>(cardH), 36, 18);
    engine::DrawSprite(backend, shadow,
                       engine::QuadForRect(Rect{cx - cardW / 2 - 18, cardY - cardH / 2 - 24,
                                                cardW + 36, cardH + 36}),
                       Color(1, 1, 1, 0.5f));
    auto card = engine::Pictures::RoundedRect(64, 64, 30);
    engine::DrawSliced(backend, card,
                       engine::QuadForRect(Rect{cx - cardW / 2, cardY - cardH / 2, cardW, cardH}),
                       Color(1, 1, 1, 0.95f));
    auto rocket = engine::Glyphs::Icon("rocket", 64);
    engine::DrawSprite(backend, rocket,
                       engine::QuadForRect(Rect{cx - cardW / 2 + 34, cardY - 26, 52, 52}, 45),
                       Color::RGBA8(255, 138, 54));
    Label(backend, "Tap to launch!", cx + 30, cardY + 30, 40, true, Color::RGBA8(52, 36, 70));
    Label(backend, "Hold a side to fire its rocket,", cx + 30, cardY - 18, 27, false,
          Color::RGBA8(110, 96, 128));
    Label(backend, "land softly on the green pad", cx + 30, cardY - 52, 27, false,
          Color::RGBA8(110, 96, 128));
}

} // namespace Mars
