/*
 * Each behaviour recomputes its look from the game clock every frame instead of adding to the
 * previous value, so the motions do not drift. FlameFlicker also reads its own local height, so
 * whatever slides the flame controls its length and visibility.
 */
#include "games/action/Mars/Decor.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"

namespace Mars {

namespace {

void SetAlpha(engine::SceneObject& object, float alpha) {
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) mesh->color.a = alpha;
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

} // namespace

void FlameFlicker::Awake() {
    // Each flame flickers out of step with the other.
    _phase = GetTransform().LocalPosition().x * 13.f;
}

void FlameFlicker::LateUpdate() {
    engine::Renderer* renderer = flame.Get();
    if (!renderer) return;
    // Halfway, at y 0.068, on is 0.5 and the length factor is 0.6 + 0.2 = 0.8 before the flicker,
    // which stays within 0.85 to 1.15.
    const float on = engine::InverseLerp(offY, onY, GetTransform().LocalPosition().y);
    renderer->SetEnabled(on > 0.02f);
    const float t = engine::Time::GameTime() * 31.f + _phase;
    const float flicker = 1 + 0.09f * std::sin(t) + 0.06f * std::sin(t * 2.7f + 1.3f);
    GetTransform().SetLocalScale({1 + 0.05f * std::sin(t * 1.9f), flicker * (0.6f + 0.4f * on), 1});
}

void Blink::LateUpdate() {
    const float t = (engine::Time::GameTime() + offset) / period * 2 * engine::kPi;
    SetAlpha(Owner(), low + (1 - low) * (0.5f + 0.5f * std::sin(t)));
}

void Bob::Start() {
    // The height is taken once as the centre; reading it each frame would add the offsets up.
    _baseY = GetTransform().LocalPosition().y;
}

void Bob::LateUpdate() {
    engine::Vec3 p = GetTransform().LocalPosition();
    const float t = engine::Time::GameTime() / period * 2 * engine::kPi;
    p.y = _baseY + amplitude * std::sin(t);
    GetTransform().SetLocalPosition(p);
}

} // namespace Mars
