/*
 * Evaluates curves as cubic Hermite segments and gradients as straight colour blends. The
 * constructors sort the keys and AddKey inserts in order, so both Evaluate functions can rely on
 * sorted times. The presets are just two or three keys whose tangents give the shape.
 */
#include "engine/render/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Constant(float value) {
    return Curve({{0, value, 0, 0}, {1, value, 0, 0}});
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::EaseIn(float t0, float v0, float t1, float v1) {
    // Flat start, arrives at twice the average slope: a quadratic ease.
    float slope = t1 != t0 ? 2 * (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, 0, 0}, {t1, v1, slope, slope}});
}

Curve Curve::EaseOut(float t0, float v0, float t1, float v1) {
    // The mirror of EaseIn: it starts at twice the average slope and arrives flat. From 0 to 1,
    // the halfway value is 0.75.
    float slope = t1 != t0 ? 2 * (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, 0, 0}});
}

Curve Curve::BackOut(float t0, float v0, float t1, float v1) {
    float dt = t1 - t0, dv = v1 - v0;
    float slope = dt != 0 ? 3.2f * dv / dt : 0;
    // From 0 to 1 the middle key sits at time 0.6 with value 1.1. Its flat tangents make it the
    // peak, and the last segment eases back to 1.
    return Curve({{t0, v0, slope, slope}, {t0 + 0.6f * dt, v0 + 1.1f * dv, 0, 0}, {t1, v1, 0, 0}});
}

void Curve::AddKey(Keyframe key) {
    // A key with an already used time goes after the existing one and does not replace it.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(it, key);
}

float Curve::Evaluate(float x) const {
    if (_keys.empty()) return 0;
    if (x <= _keys.front().time) return _keys.front().value;
    if (x >= _keys.back().time) return _keys.back().value;
    auto it = std::upper_bound(_keys.begin(), _keys.end(), x,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float t = (x - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    // Weights for the start value, start slope, end value and end slope. Slopes are per unit of x
    // while t runs 0 to 1, hence the factor dt. Linear from (0, 0) to (2, 4) has slope 2, and x =
    // 1 gives 0.5 + 2 - 0.5 = 2.
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Gradient::Gradient(std::vector<ColorKey> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

Gradient Gradient::TwoColor(Color start, Color end) {
    return Gradient({{0, start}, {1, end}});
}

Color Gradient::Evaluate(float t) const {
    if (_keys.empty()) return Color::White();
    if (t <= _keys.front().time) return _keys.front().color;
    if (t >= _keys.back().time) return _keys.back().color;
    for (size_t i = 1; i < _keys.size(); ++i) {
        // At a time shared by two keys the first one's colour is returned, whereas a Curve returns
        // the later key's value between its end keys.
        if (t <= _keys[i].time) {
            const ColorKey& a = _keys[i - 1];
            const ColorKey& b = _keys[i];
            float span = b.time - a.time;
            return span > 0 ? Color::LerpUnclamped(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    // A NaN t fails the comparisons above and ends here with the last colour.
    return _keys.back().color;
}

} // namespace engine
