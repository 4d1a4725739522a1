#pragma once
// Plays the slicer through scripted input: it reads the placed shape's outline from the game,
// searches a cut that halves it, and drags a finger along that line from one side of the shape
// to the other.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace SliceHalf {

class SliceHalfBot : public engine::Behaviour {
  public:
    // Seconds before the stroke (lets the player see the shape), and the stroke's length in
    // frames.
    float startPause = 0.7f;
    int strokeFrames = 16;
    // How far the stroke reaches past the shape on each side, as a share of the chord.
    float overshoot = 0.12f;

    void Start() override;
    // Strokes drawn so far.
    int Strokes() const { return _strokes; }

  private:
    engine::Routine Play();
    int _strokes = 0;
};

// Screen pixels of a world point as the main camera sees it.
engine::Vec2 ScreenPointOf(engine::Vec3 world);

} // namespace SliceHalf
