#include "shell/ShellEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void Spin::Update() {
    GetTransform().Rotate({0, 0, degreesPerSecond * engine::Time::DeltaTime()});
}

void Pulse::Awake() {
    _base = GetTransform().LocalScale();
}

void Pulse::Update() {
    _time += engine::Time::DeltaTime();
    const float k = 1 + amount * std::sin(_time / period * 2 * engine::kPi);
    GetTransform().SetLocalScale(_base * k);
}

void PopInOnEnable::Awake() {
    _base = GetTransform().LocalScale();
}

void PopInOnEnable::OnEnable() {
    _time = 0;
    GetTransform().SetLocalScale(_base * from);
}

void PopInOnEnable::Update() {
    if (_time >= seconds) return;
    _time += engine::Time::DeltaTime();
    const float t = std::clamp(_time / seconds, 0.f, 1.f);
    // A small overshoot on the way in.
    const float back = 1 + 2.2f * (t - 1) * (t - 1) * (t - 1) + 1.2f * (t - 1) * (t - 1);
    GetTransform().SetLocalScale(_base * (from + (1 - from) * back));
}

namespace {

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Screen corners (lower-left, upper-left, upper-right, lower-right) of an upright rectangle.
bool Upright(const std::array<engine::Vec2, 4>& c) {
    constexpr float kEps = 1e-3f;
    return std::fabs(c[0].x - c[1].x) < kEps && std::fabs(c[2].x - c[3].x) < kEps &&
           std::fabs(c[1].y - c[2].y) < kEps && std::fabs(c[0].y - c[3].y) < kEps &&
           c[2].x > c[0].x && c[2].y > c[0].y;
}

// One picture is painted per frame at most: the first showing of a screen spreads its painting
// over its first frames (while it is still fading in) instead of stalling one.
struct PaintTurn {
    int64_t frame = -1;
};
bool TakePaintTurn() {
    PaintTurn& turn = engine::EngineState<PaintTurn>();
    const int64_t now = engine::Time::FrameCount();
    if (turn.frame == now) return false;
    turn.frame = now;
    return true;
}

// As Color32::From, without a library call per channel (painting loops).
engine::Color32 Pack(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    return {byte(r), byte(g), byte(b), byte(a)};
}

// The parts of `area` outside every rectangle of `holes`, as rectangles: bands between the
// holes' top and bottom edges, each split around the holes that cross it.
std::vector<engine::Rect> Around(const std::vector<engine::Rect>& holes, const engine::Rect& area) {
    std::vector<float> ys{area.y, area.y + area.height};
    for (const engine::Rect& h : holes)
        for (float y : {h.y, h.y + h.height})
            if (y > area.y && y < area.y + area.height) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<engine::Rect> out;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const float y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<float, float>> cuts;
        for (const engine::Rect& h : holes)
            if (h.y <= y0 && h.y + h.height >= y1) cuts.push_back({h.x, h.x + h.width});
        std::sort(cuts.begin(), cuts.end());
        float x = area.x;
        for (auto [c0, c1] : cuts) {
            if (c0 > x) out.push_back({x, y0, std::min(c0, area.x + area.width) - x, y1 - y0});
            x = std::max(x, c1);
        }
        if (x < area.x + area.width) out.push_back({x, y0, area.x + area.width - x, y1 - y0});
    }
    std::erase_if(out, [](const engine::Rect& r) { return !(r.width > 0 && r.height > 0); });
    return out;
}

bool WholePixel(float v, int& out) {
    out = static_cast<int>(std::lround(v));
    return std::fabs(v - static_cast<float>(out)) < 0.01f;
}

} // namespace

float RayBurst::AlphaAt(float r, float angle) {
    return Profile(r, std::cos(kBeams * angle));
}

float RayBurst::Profile(float r, float beamCos) {
    const float beam = Smooth(-0.1f, 0.35f, beamCos);
    const float fade = (1 - Smooth(0.35f, 1.f, r)) * Smooth(0.05f, 0.25f, r);
    const float centre = std::exp(-r * r / 0.06f) * 0.8f;
    return std::clamp(beam * fade * 0.85f + centre, 0.f, 1.f);
}

void RayBurst::DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) {
    const float fade = DrawColor(groupAlpha).a;
    if (!(fade > 0)) return;
    const engine::Rect rect = GetRectTransform().GetRect();
    const engine::Transform& t = GetTransform();
    const engine::Vec2 mid = rect.Center();
    const engine::Vec2 o = ctx.ToScreen(t.TransformPoint({mid.x, mid.y, 0}));
    const engine::Vec2 ex = ctx.ToScreen(t.TransformPoint({rect.x + rect.width, mid.y, 0})) - o;
    const engine::Vec2 ey = ctx.ToScreen(t.TransformPoint({mid.x, rect.y + rect.height, 0})) - o;
    if (ex.Length() < 0.25f || ey.Length() < 0.25f) return; // under a pixel: nothing shows
    if (!Current()) Paint();
    _vertices.resize(_points.size());
    for (size_t i = 0; i < _points.size(); ++i) {
        engine::Vertex& v = _vertices[i];
        v.position = o + ex * _points[i].x + ey * _points[i].y;
        v.color = {color.r, color.g, color.b, _alphas[i] * fade};
    }
    const std::optional<engine::Rect> clip = ctx.backend.Clip();
    const engine::Rect screen =
        clip ? *clip : engine::Rect{0, 0, float(ctx.backend.Width()), float(ctx.backend.Height())};
    // Only the triangles that reach `area` (a pixel's margin kept): the rest would cost their
    // setup and rows and draw nothing, off the screen or in another part around the covers.
    auto draw = [&](const engine::Rect& area) {
        _shown.clear();
        const float x0 = area.x - 1, y0 = area.y - 1;
        const float x1 = area.x + area.width + 1, y1 = area.y + area.height + 1;
        for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
            const engine::Vec2 a = _vertices[size_t(_indices[i])].position;
            const engine::Vec2 b = _vertices[size_t(_indices[i + 1])].position;
            const engine::Vec2 c = _vertices[size_t(_indices[i + 2])].position;
            if (std::max({a.x, b.x, c.x}) < x0 || std::min({a.x, b.x, c.x}) > x1 ||
                std::max({a.y, b.y, c.y}) < y0 || std::min({a.y, b.y, c.y}) > y1)
                continue;
            _shown.insert(_shown.end(), {_indices[i], _indices[i + 1], _indices[i + 2]});
        }
        if (!_shown.empty()) ctx.backend.DrawGeometry(nullptr, _vertices, _shown);
    };
    const std::vector<engine::Rect> hidden = fade >= 1 ? Covered(ctx) : std::vector<engine::Rect>{};
    if (hidden.empty()) {
        draw(screen);
        return;
    }
    // Drawn around what covers it: the same pixels where it shows, none beneath.
    for (const engine::Rect& part : Around(hidden, screen)) {
        ctx.backend.SetClip(part);
        draw(part);
    }
    ctx.backend.SetClip(clip);
}

std::vector<engine::Rect> RayBurst::Covered(const engine::ui::UIDrawContext& ctx) const {
    std::vector<engine::Rect> out;
    for (const Cover& cover : covers) {
        const engine::ui::Image* img = cover.image.Get();
        if (!img || !img->Enabled() || !img->Owner().ActiveInHierarchy() || !img->sprite.IsValid())
            continue;
        if (!(img->color.a >= 1) || !(img->DrawColor(1).a >= 1)) continue;
        engine::Rect r = img->GetRectTransform().GetRect();
        r = {r.x + cover.inset.x, r.y + cover.inset.y, r.width - 2 * cover.inset.x,
             r.height - 2 * cover.inset.y};
        if (r.width <= 0 || r.height <= 0) continue;
        const auto c = img->ScreenCorners(ctx, r);
        if (!Upright(c)) continue;
        // Whole pixels inside it only.
        const float x0 = std::ceil(c[0].x), y0 = std::ceil(c[0].y);
        const float x1 = std::floor(c[2].x), y1 = std::floor(c[2].y);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

bool RayBurst::Current() const {
    return _painted && _paintedColor == engine::Color{color.r, color.g, color.b, 1} &&
           _paintedOpacity == opacity;
}

bool RayBurst::PaintAhead() {
    if (!Current()) Paint();
    return true;
}

void RayBurst::Paint() {
    static_assert(kBeams == 12, "the beam edges below are worked out for twelve beams");
    // Each beam at full strength out to 6.04 degrees from its middle and clear from 7.76: one
    // straight ramp between stays within a thirtieth of the smooth step (full from 5.79
    // degrees, where cos 12a = 0.35, to clear at 7.98, where it is -0.1). Between beams only the
    // centre's light shows, the same all around.
    constexpr float kFull = 6.04f, kClear = 7.76f;
    std::vector<std::pair<float, float>> angles; // degrees, beam strength (cos 12a: 1 or -1)
    for (int k = 0; k < kBeams; ++k) {
        const float middle = k * 360.f / kBeams;
        for (float a : {-kClear, -kFull, kFull, kClear})
            angles.push_back({middle + a, std::fabs(a) < 7 ? 1.f : -1.f});
    }
    // Rings closer together where the centre's light and the beams' start change fast: each
    // ring-to-ring ramp stays within a fiftieth of the burst's own opacity.
    constexpr float kRings[] = {0,    0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.25f, 0.32f,
                                0.4f, 0.48f, 0.56f, 0.64f, 0.72f, 0.8f, 0.88f, 1};
    const float strength = std::clamp(opacity, 0.f, 1.f);
    const int around = static_cast<int>(angles.size());
    _points.assign(1, {0, 0});
    _alphas.assign(1, strength * Profile(0, 1));
    for (size_t ring = 1; ring < std::size(kRings); ++ring)
        for (auto [a, beamCos] : angles) {
            const float rad = a * engine::kDeg2Rad, r = kRings[ring];
            _points.push_back({r * std::cos(rad), r * std::sin(rad)});
            _alphas.push_back(strength * Profile(r, beamCos));
        }
    // Triangles whose corners are all clear draw nothing: left out.
    _indices.clear();
    auto add = [&](int a, int b, int c) {
        constexpr float kNone = 0.5f / 255;
        if (_alphas[size_t(a)] < kNone && _alphas[size_t(b)] < kNone && _alphas[size_t(c)] < kNone)
            return;
        _indices.insert(_indices.end(), {a, b, c});
    };
    auto at = [&](size_t ring, int i) { return 1 + int(ring - 1) * around + (i % around); };
    for (int i = 0; i < around; ++i)
        add(0, at(1, i), at(1, i + 1));
    for (size_t ring = 1; ring + 1 < std::size(kRings); ++ring)
        for (int i = 0; i < around; ++i) {
            add(at(ring, i), at(ring + 1, i), at(ring + 1, i + 1));
            add(at(ring, i), at(ring + 1, i + 1), at(ring, i + 1));
        }
    _paintedColor = {color.r, color.g, color.b, 1};
    _paintedOpacity = opacity;
    _painted = true;
    ++_paints;
}

void CrispPicture::DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) {
    const engine::Color c = DrawColor(groupAlpha);
    if (!(c.a > 0) || !sprite.IsValid() || EffectiveType() != engine::ui::ImageType::Simple ||
        preserveAspect) {
        Image::DrawGraphic(ctx, groupAlpha);
        return;
    }
    const auto corners = ScreenCorners(ctx, GetRectTransform().GetRect());
    // Upright and not larger than the picture; a size off whole pixels is rounded (under half a
    // pixel).
    const int w = static_cast<int>(std::lround(corners[2].x - corners[0].x));
    const int h = static_cast<int>(std::lround(corners[2].y - corners[0].y));
    if (!Upright(corners) || w < 1 || h < 1 || w > sprite.region.width ||
        h > sprite.region.height) {
        Image::DrawGraphic(ctx, groupAlpha);
        return;
    }
    engine::ScreenQuad quad;
    quad.center = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    quad.size = {float(w), float(h)};
    if (w == sprite.region.width && h == sprite.region.height) {
        // Painted at its size on screen: no copy is needed.
        _copy.reset();
        ctx.backend.DrawTexture(*sprite.texture, sprite.region, quad, c);
        return;
    }
    const engine::Texture& source = *sprite.texture;
    if (!_copy || _copy->Width() != w || _copy->Height() != h || _sourceId != source.Id() ||
        _sourceVersion != source.Version() || !(_sourceRegion == sprite.region)) {
        if (!TakePaintTurn()) {
            Image::DrawGraphic(ctx, groupAlpha);
            return;
        }
        _copy = engine::Texture::Create(source.Pixels().Crop(sprite.region).Resized(w, h),
                                        source.Name() + " on screen");
        _sourceId = source.Id();
        _sourceVersion = source.Version();
        _sourceRegion = sprite.region;
    }
    ctx.backend.DrawTexture(*_copy, {0, 0, w, h}, quad, c);
}

void BackdropGlow::DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) {
    if (_bakedFrame == engine::Time::FrameCount()) return;
    Image::DrawGraphic(ctx, groupAlpha);
}

std::optional<GlowBackdrop::Key> GlowBackdrop::KeyOn(const engine::ui::UIDrawContext& ctx,
                                                     bool glowShown) const {
    const auto sky = ScreenCorners(ctx, GetRectTransform().GetRect());
    Key key;
    // Only an upright rectangle on whole pixels is copied pixel for pixel.
    if (!Upright(sky) || !WholePixel(sky[0].x, key.x0) || !WholePixel(sky[0].y, key.y0) ||
        !WholePixel(sky[2].x, key.x1) || !WholePixel(sky[2].y, key.y1))
        return std::nullopt;
    const BackdropGlow* g = glow.Get();
    if (g && glowShown) {
        const auto corners = g->ScreenCorners(ctx, g->GetRectTransform().GetRect());
        if (Upright(corners)) {
            // Sixteenths of a pixel: a float's noise in the layout does not bake again.
            auto q = [](float v) { return std::round(v * 16) / 16; };
            key.gx = q((corners[0].x + corners[2].x) / 2);
            key.gy = q((corners[0].y + corners[2].y) / 2);
            key.gw = q((corners[2].x - corners[0].x) / 2);
            key.gh = q((corners[2].y - corners[0].y) / 2);
        }
    }
    return key;
}

void GlowBackdrop::DrawGraphic(const engine::ui::UIDrawContext& ctx, float groupAlpha) {
    const engine::Color c = DrawColor(groupAlpha);
    if (!(c.a > 0)) return;
    BackdropGlow* g = glow.Get();
    const std::optional<Key> shown =
        KeyOn(ctx, g && g->Enabled() && g->Owner().ActiveInHierarchy());
    if (!shown) {
        Image::DrawGraphic(ctx, groupAlpha);
        return;
    }
    const Key& key = *shown;
    if (!_baked || !(key == _key)) {
        if (!TakePaintTurn()) {
            Image::DrawGraphic(ctx, groupAlpha);
            return;
        }
        Bake(key);
    }
    if (key.gw > 0 && key.gh > 0) g->MarkBaked(engine::Time::FrameCount());
    const int w = key.x1 - key.x0, h = key.y1 - key.y0;
    engine::ScreenQuad quad;
    quad.center = {(key.x0 + key.x1) / 2.f, (key.y0 + key.y1) / 2.f};
    quad.size = {float(w), float(h)};
    ctx.backend.DrawTexture(*_baked, {0, 0, w, h}, quad, c);
}

bool GlowBackdrop::BakeAhead(const engine::ui::UIDrawContext& ctx) {
    // Closed, the glow may be switched off; it shows when the backdrop does.
    const std::optional<Key> key = KeyOn(ctx, true);
    if (!key || (_baked && *key == _key)) {
        _ahead.reset();
        return true;
    }
    const int w = key->x1 - key->x0, h = key->y1 - key->y0;
    if (!_ahead || !(_aheadKey == *key)) {
        _ahead.emplace(w, h);
        _aheadKey = *key;
        _aheadRow = 0;
    }
    // About a quarter of a million pixels per call.
    const int to = std::min(h, _aheadRow + std::max(1, (1 << 18) / std::max(w, 1)));
    BakeRows(*key, *_ahead, _aheadRow, to);
    _aheadRow = to;
    if (to < h) return false;
    Keep(*key, std::move(*_ahead));
    _ahead.reset();
    return true;
}

void GlowBackdrop::Bake(const Key& key) {
    engine::Image img(key.x1 - key.x0, key.y1 - key.y0);
    BakeRows(key, img, 0, img.Height());
    Keep(key, std::move(img));
}

void GlowBackdrop::BakeRows(const Key& key, engine::Image& img, int from, int to) const {
    const int w = key.x1 - key.x0, h = key.y1 - key.y0;
    const bool withGlow = key.gw > 0 && key.gh > 0;
    // The glow's opacity by distance from its centre (1 at its edge).
    constexpr int kSteps = 1024;
    std::array<float, kSteps + 2> glowAlpha{};
    for (int i = 0; i <= kSteps; ++i)
        glowAlpha[size_t(i)] = std::clamp(glowColor.a, 0.f, 1.f) *
                               std::pow(std::clamp(1 - float(i) / kSteps, 0.f, 1.f), 1.8f);
    for (int y = from; y < to; ++y) {
        const engine::Color skyColor = engine::Color::Lerp(top, bottom, (y + 0.5f) / h);
        const engine::Color32 plain = Pack(skyColor.r, skyColor.g, skyColor.b, skyColor.a);
        engine::Color32* row = img.Row(y);
        std::fill(row, row + w, plain);
        if (!withGlow) continue;
        const float dy = (key.y1 - y - 0.5f - key.gy) / key.gh;
        if (dy * dy >= 1) continue;
        const float half = key.gw * std::sqrt(1 - dy * dy);
        const int x0 = std::clamp(int(std::floor(key.gx - half)) - key.x0, 0, w);
        const int x1 = std::clamp(int(std::ceil(key.gx + half)) - key.x0 + 1, 0, w);
        for (int x = x0; x < x1; ++x) {
            const float dx = (key.x0 + x + 0.5f - key.gx) / key.gw;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            const float f = d * kSteps;
            const int i = static_cast<int>(f);
            const float ga =
                glowAlpha[size_t(i)] + (glowAlpha[size_t(i) + 1] - glowAlpha[size_t(i)]) * (f - i);
            // The glow over the sky, straight alpha.
            const float a = ga + skyColor.a * (1 - ga);
            if (!(a > 0)) continue;
            const float kg = ga / a, ks = skyColor.a * (1 - ga) / a;
            row[x] = Pack(glowColor.r * kg + skyColor.r * ks, glowColor.g * kg + skyColor.g * ks,
                          glowColor.b * kg + skyColor.b * ks, a);
        }
    }
}

void GlowBackdrop::Keep(const Key& key, engine::Image img) {
    if (_baked && _baked->Width() == img.Width() && _baked->Height() == img.Height())
        _baked->SetPixels(std::move(img));
    else
        _baked = engine::Texture::Create(std::move(img), "shell backdrop");
    _key = key;
    ++_bakes;
}
