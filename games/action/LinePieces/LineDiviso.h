#pragma once
// Splits a line whose object's name carries the number of its split point into a playable
// part (its first `targetPoint` points) and a non-playable rest, each with its own gradient,
// sharing the split point. Runs each time the component is enabled, then disables itself and
// hides the source line.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Curve.h"
#include "engine/render/LineRenderer.h"

class LineDiviso : public engine::Behaviour {
  public:
    static constexpr float kWidth = 0.023f;

    // Set per scene.
    int32_t targetPoint = 29;
    engine::Gradient playableGradient, nonPlayableGradient;
    engine::ObjectRef<engine::LineRenderer> sourceLine;

    void OnEnable() override;
    // The new object holding "NonPlayable" and "Playable", or null when nothing was split.
    engine::SceneObject* DivideLine();
};
