#pragma once
// Keyframed curves (x -> y) and colour gradients (t in 0..1 -> colour). Curves shape tweens,
// line widths and particle sizes; gradients colour lines, trails and particles.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at this key
    float outTangent = 0; // slope leaving this key
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // Presets over [t0, t1] from v0 to v1.
    static Curve Constant(float value);
    static Curve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static Curve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static Curve EaseIn(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static Curve EaseOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    // Rises past v1 by about 10 % before settling (a "pop").
    static Curve BackOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    // Hermite interpolation between the keys; before the first key the first value, after the
    // last the last. An empty curve evaluates to 0; a single key to its value.
    float Evaluate(float x) const;

    void AddKey(Keyframe key); // kept sorted by time
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

  private:
    std::vector<Keyframe> _keys;
};

struct ColorKey {
    float time = 0; // 0..1
    Color color;
};

class Gradient {
  public:
    Gradient() = default; // opaque white
    explicit Gradient(std::vector<ColorKey> keys);
    static Gradient TwoColor(Color start, Color end);

    // Linear blend between the neighbouring keys; clamped outside them.
    Color Evaluate(float t) const;
    const std::vector<ColorKey>& Keys() const { return _keys; }

  private:
    std::vector<ColorKey> _keys;
};

} // namespace engine
