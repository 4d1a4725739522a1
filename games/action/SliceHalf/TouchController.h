#pragma once
// Draws the player's stroke as a line and, on release, finds where the stroke's endless
// extension enters the shape from either side; the first stroke that crosses it cuts, after
// which no more strokes are taken in this scene.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"
#include "engine/render/LineRenderer.h"

namespace SliceHalf {

class TouchController : public engine::Behaviour, public engine::Singleton<TouchController> {
  public:
    // Where the line is parked while no stroke is drawn (off screen).
    static constexpr engine::Vec3 kHidden{99999, 99999, 99999};

    // The line renderer of this object, set to two points.
    engine::ObjectRef<engine::LineRenderer> line;
    // The stroke's start and end, world, z = 0.
    std::array<engine::Vec3, 2> points{kHidden, kHidden};
    // Strokes shorter than this (screen pixels) are taps: they miss the shape.
    float minStrokePixels = 8;

    void Awake() override;
    void Update() override;

    void checkSlice();

  private:
    void ShowLine();
    // A press seen by this controller starts a stroke; a release without one ends nothing.
    bool _pressed = false;
};

} // namespace SliceHalf
