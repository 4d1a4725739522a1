#pragma once
// A shaping curve (x -> y) for tweens; empty means none. Takes an engine keyframed curve by
// value, or any function:
//   move->curve = engine::Curve::EaseInOut();
//   move->ease = [](float p) { return p * p; };
#include <functional>
#include <utility>

#include "engine/render/Curve.h"

namespace toolkit {

class Curve : public std::function<float(float)> {
  public:
    using std::function<float(float)>::function;
    Curve() = default;
    Curve(engine::Curve keyed)
        : std::function<float(float)>([c = std::move(keyed)](float x) { return c.Evaluate(x); }) {}
};

} // namespace toolkit
