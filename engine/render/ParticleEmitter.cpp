/*
 * Spawns, moves and draws short-lived sprites. Play rewinds the cycle and sorts the bursts;
 * Simulate then moves the living particles, removes expired ones, and emits new ones from the
 * steady rate and from bursts that have come due, both through EmitOne. Draw and WorldBounds read
 * the same particle list, converting positions through the transform when particles live in local
 * space.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderInternal.h"

namespace engine {
namespace {

float Pick(Vec2 range) {
    return range.x == range.y ? range.x : Random::Range(range.x, range.y);
}

} // namespace

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::Play() {
    _playing = true;
    _cycleTime = 0;
    _emitCarry = 0;
    _nextBurst = 0;
    // Simulate walks the bursts with one index and stops at the first that is not due, so they
    // must be in time order. Equal times keep their listed order.
    std::stable_sort(
        bursts.begin(), bursts.end(),
        [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

// Without clear, living particles run out their lifetimes, since Simulate updates them before it
// checks _playing.
void ParticleEmitter::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleEmitter::EmitOne() {
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    // The square root spreads points evenly over the disc: with radius 2, a sample of 0.25 gives r
    // = 1, and a quarter of the area lies inside that.
    Particle p;
    // A point in the emission circle and a direction within the cone around local up.
    float r = radius > 0 ? radius * std::sqrt(Random::Range(0.f, 1.f)) : 0;
    float a = radius > 0 ? Random::Range(0.f, 360.f) * kDeg2Rad : 0;
    Vec3 local{r * std::cos(a), r * std::sin(a), 0};
    float spread = std::clamp(coneAngle, 0.f, 180.f);
    float dirAngle = spread > 0 ? Random::Range(-spread, spread) * kDeg2Rad : 0;
    Vec3 dir{-std::sin(dirAngle), std::cos(dirAngle), 0};
    float v = Pick(speed);
    const Transform& t = GetTransform();
    // World-space particles are placed once at birth and stay behind when the emitter moves; local
    // ones follow it.
    if (simulateInWorldSpace) {
        p.position = t.TransformPoint(local);
        p.velocity = t.TransformDirection(dir) * v;
    } else {
        p.position = local;
        p.velocity = dir * v;
    }
    // Draw divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, Pick(lifetime));
    p.startSize = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    _particles.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
    dt = std::max(0.f, dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    _cycleTime += dt;
    // The fraction carries over: rate 10 with dt 0.25 gives 2.5, so 2 are emitted now and 3 on the
    // next such step.
    _emitCarry += std::max(0.f, emissionRate) * dt;
    // More than the cap can never be alive at once: a huge rate just fills up.
    _emitCarry = std::min(_emitCarry, static_cast<float>(std::max(0, maxParticles)) + 1);
    int count = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(count);
    Emit(count);
    // One long step may span several cycles: when looping with duration 2 and _cycleTime 5, due
    // bursts are checked at 5, 3 and 1. A duration of 0 or less never wraps or ends.
    while (true) {
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _cycleTime)
            Emit(bursts[_nextBurst++].count);
        if (_cycleTime < duration || duration <= 0) break;
        if (!looping) {
            _playing = false;
            break;
        }
        _cycleTime -= duration;
        _nextBurst = 0;
    }
}

Bounds ParticleEmitter::WorldBounds() const {
    const Transform& t = GetTransform();
    Bounds b{t.Position(), {}};
    for (const Particle& p : _particles)
        b.Encapsulate(simulateInWorldSpace ? p.position : t.TransformPoint(p.position));
    return b;
}

void ParticleEmitter::Draw(const RenderContext& ctx) {
    if (_particles.empty()) return;
    static const Sprite kDot = Pictures::Circle(32);
    const Sprite& pic = sprite.IsValid() ? sprite : kDot;
    const Transform& t = GetTransform();
    const float ppu = ctx.PixelsPerUnit();
    const float aspect = static_cast<float>(pic.region.height) / std::max(1, pic.region.width);
    for (const Particle& p : _particles) {
        float life = p.age / p.lifetime;
        float size = p.startSize * (sizeOverLifetime.Empty() ? 1 : sizeOverLifetime.Evaluate(life));
        if (size <= 0) continue;
        Color c = startColor * colorOverLifetime.Evaluate(life);
        if (c.a <= 0) continue;
        Vec2 at = ctx.ToScreen(simulateInWorldSpace ? p.position : t.TransformPoint(p.position));
        float px = size * ppu;
        // A square picture reaches about 0.71 * px from its centre at most, whatever its rotation,
        // so this margin keeps it while some of it still shows.
        if (at.x < -px || at.y < -px || at.x > ctx.Backend().Width() + px ||
            at.y > ctx.Backend().Height() + px)
            continue;
        ScreenQuad quad{at, {px, px * aspect}, p.rotation};
        ctx.Backend().DrawTexture(*pic.texture, pic.region, quad, c);
    }
}

} // namespace engine
