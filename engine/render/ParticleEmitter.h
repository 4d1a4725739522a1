#pragma once
// A simple particle system: particles are emitted at a rate per second (settable every frame)
// and in timed bursts, fly from a circle or cone at a random speed, shrink or grow by a size
// curve and change colour over their life. Draws come from the engine's generator, so a run
// with the same seed gives the same particles.
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

struct ParticleBurst {
    float time = 0; // seconds after the start of each cycle
    int count = 10;
};

struct Particle {
    Vec3 position; // world space (or local, see simulateInWorldSpace)
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
    float rotation = 0; // degrees
    float angularVelocity = 0;
};

class ParticleEmitter : public Renderer {
  public:
    bool playOnEnable = true;
    bool looping = true;
    float duration = 5;      // seconds per cycle (bursts repeat each cycle)
    float emissionRate = 10; // particles per second; may change every frame
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    // Random ranges are [min, max] drawn uniformly.
    Vec2 lifetime{1, 1};
    Vec2 speed{1, 2};
    Vec2 startSize{0.1f, 0.2f};
    Vec2 startRotation{0, 0};
    Vec2 angularVelocity{0, 0};
    Curve sizeOverLifetime; // multiplies the start size over 0..1 of the life; empty = 1
    Gradient colorOverLifetime;
    Color startColor = Color::White();
    Vec3 gravity{0, 0, 0}; // world units per second squared
    // Emission shape: points in a circle of `radius` (local x-y plane) moving within
    // `coneAngle` degrees of the local up axis (180 = every direction).
    float radius = 0;
    float coneAngle = 25;
    bool simulateInWorldSpace = true;
    Sprite sprite; // the picture of one particle (a soft disc when unset)

    void Play();
    void Stop(bool clear = false); // stops emitting; existing particles live on
    bool IsEmitting() const { return _playing; }
    // Emits `count` particles now.
    void Emit(int count);
    void Clear() { _particles.clear(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Advances the simulation (the render system calls it once per frame with game time).
    void Simulate(float deltaTime);

    void OnEnable() override;
    void PrepareFrame(float deltaTime) override { Simulate(deltaTime); }
    void Draw(const RenderContext& context) override;
    Bounds WorldBounds() const override;

  private:
    void EmitOne();

    std::vector<Particle> _particles;
    bool _playing = false;
    float _cycleTime = 0;
    float _emitCarry = 0;
    size_t _nextBurst = 0;
};

} // namespace engine
