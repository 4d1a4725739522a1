/*
 * Animates the scene's dressing and paints its cloud pictures, with each behaviour acting on its
 * own object once per frame. CloudSprite rasterises a set of puffs through a signed distance
 * function, and CloudPicture calls it again when the camera's pixels per unit or the object's
 * scale changes. Drift follows unscaled time and the banner and hint read the real-time clock,
 * while Expire counts scaled game time. SparksAt relies on Expire to remove the one-shot emitter
 * it creates.
 */
#include "games/action/ArrowDuel/Decor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UnitByte.h"
#include "engine/ui/Graphic.h"

namespace ArrowDuel {

void Drift::Start() {
    _origin = GetTransform().LocalPosition().x;
}

void Drift::Update() {
    _offset += speed * engine::Time::UnscaledDeltaTime();
    // Subtracting the whole span keeps the overshoot: with span 16, an offset of 8.1 becomes -7.9,
    // so the motion stays even across the wrap.
    if (_offset > span * 0.5f) _offset -= span;
    engine::Vec3 p = GetTransform().LocalPosition();
    p.x = _origin + _offset;
    GetTransform().SetLocalPosition(p);
}

namespace {

// Signed distance from (x, y) to a rounded box of half size (hw, hh) centred on the origin,
// negative inside.
float BoxDistance(float x, float y, float hw, float hh, float r) {
    // The corner radius is taken off the half size first and off the distance last. With hw = hh =
    // 1 and r = 0.5, the point (2, 0) gives qx 1.5 and qy -0.5, hence 1.5 - 0.5 = 1.
    const float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

} // namespace

engine::Sprite CloudSprite(const std::vector<CloudPicture::Puff>& puffs, engine::Color color,
                           float scale) {
    // Written as a negated comparison so that a NaN scale also yields the empty sprite.
    if (puffs.empty() || !(scale > 0)) return {};
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (const CloudPicture::Puff& p : puffs) {
        x0 = std::min(x0, p.at.x - p.size.x / 2), x1 = std::max(x1, p.at.x + p.size.x / 2);
        y0 = std::min(y0, p.at.y - p.size.y / 2), y1 = std::max(y1, p.at.y + p.size.y / 2);
    }
    // A pixel to spare on every side for the soft edge.
    constexpr int kMax = 4096;
    const int w = std::clamp(static_cast<int>(std::ceil((x1 - x0) * scale)) + 2, 1, kMax);
    const int h = std::clamp(static_cast<int>(std::ceil((y1 - y0) * scale)) + 2, 1, kMax);
    const engine::Color32 ink = engine::Color32::From(color);
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        engine::Color32* row = image.Row(y);
        // Row 0 is the top, so y runs down from y1. The half pixel puts the sample at a pixel's
        // centre once the one-pixel margin is counted.
        const float uy = y1 - (static_cast<float>(y) - 0.5f) / scale;
        for (int x = 0; x < w; ++x) {
            const float ux = x0 + (static_cast<float>(x) - 0.5f) / scale;
            // What each puff leaves of the sky under it, over one pixel of soft edge.
            float clear = 1;
            for (const CloudPicture::Puff& p : puffs) {
                // Multiplying by scale turns the distance into pixels, which keeps the soft edge
                // one pixel wide at any size; a centre exactly on the outline gets half coverage.
                const float d = scale * BoxDistance(ux - p.at.x, uy - p.at.y, p.size.x / 2,
                                                    p.size.y / 2, p.radius);
                // Remaining transparencies multiply: two overlapping puffs of alpha 0.5 leave 0.25
                // clear, so the pixel's alpha is 0.75.
                clear *= 1 - std::clamp(0.5f - d, 0.f, 1.f) * color.a;
            }
            row[x] = {ink.r, ink.g, ink.b, engine::UnitToByte(1 - clear)};
        }
    }
    auto texture = engine::Texture::Create(std::move(image), "cloud");
    // The picture's left edge is a pixel left of x0, its top a pixel over y1.
    const engine::Vec2 pivot{(1 - x0 * scale) / static_cast<float>(w),
                             (static_cast<float>(h) - 1 - y1 * scale) / static_cast<float>(h)};
    return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, scale);
}

void CloudPicture::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (!camera || !renderer) return;
    const float scale = camera->PixelsPerUnit() * std::fabs(GetTransform().LossyScale().x);
    // The tolerance is relative, so rounding noise does not repaint the picture every frame. As
    // _scale starts at 0, the first valid scale always passes; a zero scale keeps the current
    // picture.
    if (!(scale > 0) || std::fabs(scale - _scale) <= scale * 1e-6f) return;
    _scale = scale;
    renderer->sprite = CloudSprite(puffs, color, scale);
}

void Flutter::Update() {
    const float a = degrees * std::sin(speed * engine::Time::RealTime());
    GetTransform().SetLocalEulerAngles({0, 0, a});
}

void CounterBadge::LateUpdate() {
    engine::ui::RectTransform* l = label.Get();
    if (!l) return;
    engine::ui::RectTransform::Of(Owner()).SetAnchoredPosition(l->AnchoredPosition() + offset);
}

void HintHand::Update() {
    const float phase = std::fmod(engine::Time::RealTime(), period) / period;
    // Press (0..0.15), pull (0.15..0.7), hold and fade (0.7..1).
    const float pull = std::clamp((phase - 0.15f) / 0.55f, 0.f, 1.f);
    // Smoothstep starts and ends the pull at rest: a pull of 0.25 moves the hand only about 0.16
    // of the way.
    const float eased = pull * pull * (3 - 2 * pull);
    engine::ui::RectTransform::Of(Owner()).SetAnchoredPosition(from + drag * eased);
    const float alpha = phase < 0.8f ? 1.f : std::max(0.f, 1.f - (phase - 0.8f) / 0.2f);
    if (auto* g = Owner().GetComponent<engine::ui::Graphic>()) g->SetAlpha(alpha);
    if (engine::ui::RectTransform* r = ring.Get()) {
        r->SetAnchoredPosition(from);
        if (auto* g = r->Owner().GetComponent<engine::ui::Graphic>()) g->SetAlpha(alpha * 0.9f);
    }
}

void SparksAt(engine::Vec3 at) {
    engine::SceneObject& burst = engine::SceneObject::Create("Sparks");
    burst.GetTransform().SetPosition(at);
    auto& sparks = burst.AddComponent<engine::ParticleEmitter>();
    sparks.looping = false;
    sparks.duration = 0.6f;
    sparks.emissionRate = 0;
    // With no steady emission, this single burst of 18 at time 0 is the whole effect.
    sparks.bursts = {{0, 18}};
    sparks.lifetime = {0.3f, 0.55f};
    sparks.speed = {2.5f, 6};
    sparks.startSize = {0.26f, 0.46f};
    sparks.angularVelocity = {-360, 360};
    sparks.coneAngle = 180;
    sparks.gravity = {0, -9, 0};
    sparks.sizeOverLifetime = engine::Curve({{0, 1}, {1, 0.2f}});
    sparks.colorOverLifetime = engine::Gradient(
        {{0, engine::Color::RGBA8(255, 244, 140)}, {1, engine::Color::RGBA8(255, 150, 40, 0)}});
    sparks.sprite = engine::Pictures::Star(5, 64, 0.45f);
    sparks.sortingOrder = 20;
    // One second outlasts the longest particle lifetime of 0.55, so no spark is cut off.
    burst.AddComponent<Expire>().seconds = 1;
}

void Expire::Update() {
    _age += engine::Time::DeltaTime();
    if (_age >= seconds) Owner().Destroy();
}

} // namespace ArrowDuel
