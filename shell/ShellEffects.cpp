#include "shell/ShellEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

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
