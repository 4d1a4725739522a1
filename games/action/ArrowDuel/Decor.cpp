#include "games/action/ArrowDuel/Decor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Graphic.h"

namespace ArrowDuel {

void Drift::Start() {
    _origin = GetTransform().LocalPosition().x;
}

void Drift::Update() {
    _offset += speed * engine::Time::UnscaledDeltaTime();
    if (_offset > span * 0.5f) _offset -= span;
    engine::Vec3 p = GetTransform().LocalPosition();
    p.x = _origin + _offset;
    GetTransform().SetLocalPosition(p);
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
    burst.AddComponent<Expire>().seconds = 1;
}

void Expire::Update() {
    _age += engine::Time::DeltaTime();
    if (_age >= seconds) Owner().Destroy();
}

} // namespace ArrowDuel
