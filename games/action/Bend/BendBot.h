#pragma once
// Plays the snake bend through a scripted hold: it works out from the terrain the length that
// lays the tip in the middle of the finish window, presses, and lets go in the frame whose
// length comes nearest to it.
#include <optional>

#include "engine/core/Component.h"

namespace Bend {

class BendBot : public engine::Behaviour {
  public:
    float startPause = 0.4f; // seconds before each press

    void LateUpdate() override;
    void OnDisable() override;

    // The upright length whose tip comes to rest in the middle of the finish window.
    static std::optional<float> TargetLength();

    int Presses() const { return _presses; }

  private:
    bool _holding = false;
    float _waited = 0;
    int _presses = 0;
    int _heldFrames = 0;
};

} // namespace Bend
