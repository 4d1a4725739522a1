#pragma once
// Which rockets one frame's touches ask for: a touch right of the screen's middle fires the
// right rocket, one on the middle or left of it the left rocket.
#include <vector>

#include "engine/input/Input.h"

namespace Mars {

struct TouchSides {
    bool right = false; // some touch lies right of the middle
    bool left = false;  // some touch lies on the middle or left of it
    bool began = false; // some touch began in this frame
};

// `screenWidth` in pixels; touches that rose this frame still count for their side.
TouchSides ReadTouches(const std::vector<engine::Touch>& touches, float screenWidth);

} // namespace Mars
