#include "games/action/Mars/LaunchHint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"
#include "games/common/ScreenFit.h"

namespace Mars {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

// The card's words. The first touch launches the lander; from then on a rocket fires for as
// long as its half of the screen is held. The landing pad is the one with the green lamps.
constexpr const char* kTitle = "Hold to fire the rockets";
constexpr const char* kLines[] = {"Your first touch launches the lander.",
                                  "Land softly on the pad with green lights."};
constexpr Color kTitleInk = Color::RGBA8(52, 36, 70);
constexpr Color kTextInk = Color::RGBA8(110, 96, 128);

constexpr float kAir = 14;        // reference units kept around what must stay visible
constexpr float kStep = 6;        // reference units between the positions tried
constexpr float kInset = 24;      // card text margin
constexpr float kZoneReach = 180; // from the middle to a zone's centre, at most

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

struct Placer {
    Rect room;
    std::vector<Rect> taken; // already grown by the air around them

    bool Fits(const Rect& r) const {
        if (!Inside(r, room)) return false;
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Rect& t) { return Overlaps(r, t); });
    }
    // The bottom of the row of free rectangles of `size`, one centred on each x of `centres`,
    // whose middle is closest to `preferredY`.
    std::optional<float> NearestRow(std::initializer_list<float> centres, Vec2 size,
                                    float preferredY, float step) const {
        std::optional<float> best;
        float bestDistance = 0;
        for (float y = room.y; y + size.y <= room.y + room.height; y += step) {
            const bool free = std::all_of(centres.begin(), centres.end(), [&](float cx) {
                return Fits(Rect{cx - size.x / 2, y, size.x, size.y});
            });
            const float d = std::fabs(y + size.y / 2 - preferredY);
            if (free && (!best || d < bestDistance)) best = y, bestDistance = d;
        }
        return best;
    }
};

void Label(engine::RenderBackend& backend, const std::string& text, float cx, float cy, int size,
           bool bold, Color color, int wrap = 0) {
    engine::TextStyle style;
    style.size = std::max(1, size);
    style.bold = bold;
    style.align = engine::TextAlign::Center;
    style.wrapWidth = wrap;
    auto picture = engine::TextRenderer::Get(text, style);
    if (!picture || picture->width <= 0) return;
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    engine::DrawText(backend, *picture, engine::QuadForRect(Rect{cx - w / 2, cy - h / 2, w, h}),
                     color);
}

// One half: its highlight, the ring, the holding hand, the push arrow and the caption, drawn
// inside `zone` at `s` pixels per reference unit.
void Zone(engine::RenderBackend& backend, const Rect& zone, float s, float press, bool right) {
    const Vec2 c = zone.Center();
    const float cx = c.x, cy = c.y;
    // A soft glow behind the ring while the hand holds.
    auto glow = engine::Pictures::Circle(128);
    const float g = (80 + 16 * press) * s;
    engine::DrawSprite(backend, glow, engine::QuadForRect(Rect{cx - g, cy - g, 2 * g, 2 * g}),
                       Color(1, 0.85f, 0.6f, 0.08f + 0.22f * press));
    auto ring = engine::Pictures::Ring(160, 8);
    const float r = (58 + 10 * press) * s;
    engine::DrawSprite(backend, ring, engine::QuadForRect(Rect{cx - r, cy - r, 2 * r, 2 * r}),
                       Color(1, 1, 1, 0.35f + 0.45f * press));
    auto arrow = engine::Glyphs::Icon(right ? "arrow-right" : "arrow-left", 64);
    const float ax = cx + (right ? 1.f : -1.f) * (30 + 14 * press) * s;
    engine::DrawSprite(
        backend, arrow,
        engine::QuadForRect(Rect{ax - 20 * s, cy + (70 + 8 * press) * s, 40 * s, 40 * s},
                            right ? 45.f : -45.f),
        Color::RGBA8(255, 214, 120, 230));
    auto hand = engine::Glyphs::Emoji("\xF0\x9F\x91\x86"); // pointing hand
    const float k = 1 - 0.12f * press;
    engine::DrawSprite(backend, hand,
                       engine::QuadForRect(Rect{cx - 36 * k * s, cy - (56 + 8 * press) * s,
                                                72 * k * s, 68 * k * s}));
    Label(backend, right ? "RIGHT ROCKET" : "LEFT ROCKET", cx, cy - 100 * s,
          static_cast<int>(std::lround(22 * s)), true, Color(1, 1, 1, 0.9f));
}

void Card(engine::RenderBackend& backend, const Rect& card, float s, bool narrow) {
    auto shadow = engine::Pictures::SoftShadow(static_cast<int>(card.width),
                                               static_cast<int>(card.height), 36, 18);
    engine::DrawSprite(backend, shadow,
                       engine::QuadForRect(Rect{card.x - 18 * s, card.y - 24 * s,
                                                card.width + 36 * s, card.height + 36 * s}),
                       Color(1, 1, 1, 0.5f));
    auto body = engine::Pictures::RoundedRect(64, 64, 30);
    engine::DrawSliced(backend, body, engine::QuadForRect(card), Color(1, 1, 1, 0.95f), s);

    const float cx = card.x + card.width / 2, top = card.y + card.height;
    const int wrap = static_cast<int>(card.width - 2 * kInset * s);
    if (!narrow) {
        Label(backend, kTitle, cx, top - 44 * s, static_cast<int>(std::lround(32 * s)), true,
              kTitleInk);
        Label(backend, kLines[0], cx, top - 92 * s, static_cast<int>(std::lround(24 * s)), false,
              kTextInk, wrap);
        Label(backend, kLines[1], cx, top - 126 * s, static_cast<int>(std::lround(24 * s)), false,
              kTextInk, wrap);
        return;
    }
    Label(backend, kTitle, cx, top - 62 * s, static_cast<int>(std::lround(30 * s)), true, kTitleInk,
          wrap);
    Label(backend, std::string(kLines[0]) + " " + kLines[1], cx, top - 172 * s,
          static_cast<int>(std::lround(22 * s)), false, kTextInk, wrap);
}

} // namespace

HintLayout PlaceLaunchHint(Vec2 screen, float scale, Rect room,
                           const std::vector<Rect>& keepClear) {
    Placer placer{room, {}};
    for (const Rect& r : keepClear)
        placer.taken.push_back(Grown(r, kAir * scale));
    const float step = std::max(1.f, kStep * scale);

    // The zones: in each half, as near the room's middle as they fit, and no farther out than
    // on a 9:16 screen (a wider one keeps them clear of the side walls).
    const Vec2 zone = kHintZoneSize * scale;
    const float preferredY = room.y + room.height * 0.45f;
    const float reach = std::min(screen.x / 4, kZoneReach * scale);
    const float left = screen.x / 2 - reach, right = screen.x / 2 + reach;
    // Places the zones around the card; true when they stand side by side.
    auto zonesAround = [&](HintLayout& out) {
        Placer withCard = placer;
        withCard.taken.push_back(Grown(out.card, kAir * scale));
        auto at = [&](float cx, float y) { return Rect{cx - zone.x / 2, y, zone.x, zone.y}; };
        // Side by side when a row has room for both, which reads as one gesture.
        if (auto y = withCard.NearestRow({left, right}, zone, preferredY, step)) {
            out.zones[0] = at(left, *y);
            out.zones[1] = at(right, *y);
            return true;
        }
        if (auto y = withCard.NearestRow({left}, zone, preferredY, step))
            out.zones[0] = at(left, *y);
        if (auto y = withCard.NearestRow({right}, zone, preferredY, step))
            out.zones[1] = at(right, *y);
        return false;
    };

    // The card: across the screen as high as it fits, else in one half. Taken is the first
    // place with the zones side by side, else the first with both zones, else the first place
    // at all, else the top of the room.
    const Vec2 wide = kHintCardSize * scale, narrow = kHintNarrowCardSize * scale;
    std::vector<HintLayout> places;
    for (float y = room.y + room.height - wide.y; y >= room.y; y -= step)
        if (const Rect r{screen.x / 2 - wide.x / 2, y, wide.x, wide.y}; placer.Fits(r))
            places.push_back({r, false, {}});
    for (float y = room.y + room.height - narrow.y; y >= room.y; y -= step)
        for (float cx : {screen.x / 4, screen.x * 3 / 4})
            if (const Rect r{cx - narrow.x / 2, y, narrow.x, narrow.y}; placer.Fits(r))
                places.push_back({r, true, {}});
    const HintLayout* both = nullptr;
    for (HintLayout& place : places) {
        if (zonesAround(place)) return place;
        if (!both && place.zones[0] && place.zones[1]) both = &place;
    }
    if (both) return *both;
    if (!places.empty()) return places.front();
    HintLayout out;
    out.card = {screen.x / 2 - wide.x / 2, room.y + room.height - wide.y, wide.x, wide.y};
    zonesAround(out);
    return out;
}

std::vector<Rect> LaunchHint::KeptClear() const {
    std::vector<Rect> out;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return out;
    for (const Keep& keep : keepClear) {
        const engine::SceneObject* obj = keep.object.Get();
        if (!obj || !obj->ActiveInHierarchy()) continue;
        const engine::Vec3 at = obj->GetTransform().Position();
        const engine::Vec3 a =
            camera->WorldToScreenPoint({at.x + keep.area.x, at.y + keep.area.y, at.z});
        const engine::Vec3 b = camera->WorldToScreenPoint(
            {at.x + keep.area.x + keep.area.width, at.y + keep.area.y + keep.area.height, at.z});
        out.push_back(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    return out;
}

HintLayout LaunchHint::Layout() const {
    const Vec2 screen = engine::Camera::ScreenSize();
    const float scale = ScreenFit::CanvasScale(engine::ui::ScreenSafeArea());
    // Between the banner's strip and the menu bar.
    const float band = screen.y * ScreenFit::BandShare();
    const Rect room{0, band, screen.x, screen.y * (1 - ScreenFit::MenuBarShare()) - band};
    std::vector<Rect> kept = KeptClear();
    if (!_placed || !(_placed->screen == screen) || _placed->scale != scale ||
        !(_placed->room == room) || _placed->kept != kept)
        _placed = Placed{screen, scale, room, kept, PlaceLaunchHint(screen, scale, room, kept)};
    return _placed->layout;
}

void LaunchHint::DrawLayer(engine::RenderBackend& backend) {
    const Vec2 screen{static_cast<float>(backend.Width()), static_cast<float>(backend.Height())};
    const float s = ScreenFit::CanvasScale(engine::ui::ScreenSafeArea());
    const HintLayout layout = Layout();

    // The middle line splitting the two rockets' halves, left out behind the card.
    const float top = screen.y * (1 - ScreenFit::MenuBarShare());
    for (float y = screen.y * ScreenFit::BandShare() + 40 * s; y + 18 * s < top; y += 36 * s) {
        const Rect dash{screen.x / 2 - 2 * s, y, 4 * s, 18 * s};
        if (!Overlaps(dash, Grown(layout.card, 8 * s)))
            backend.FillRect(dash, Color(1, 1, 1, 0.3f));
    }

    // The hands hold left, then right, a second each.
    const float t = engine::Time::RealTime();
    const float cycle = std::fmod(t, 2.f);
    auto pulse = [](float x) { return x < 0 || x > 1 ? 0.f : std::sin(x * engine::kPi); };
    if (layout.zones[0]) Zone(backend, *layout.zones[0], s, pulse(cycle), false);
    if (layout.zones[1]) Zone(backend, *layout.zones[1], s, pulse(cycle - 1), true);
    Card(backend, layout.card, s, layout.narrow);
}

} // namespace Mars
