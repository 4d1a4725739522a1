#pragma once
// The pointer and the touches as a game sees them. A press that began on the shell's overlay
// (a UI element on a canvas kept across scene loads: the menu bar, the shell's panels and
// popups) is the shell's: for the game its down, hold and release never happen. A press on the
// game's own canvases is the game's, so a game built from UI gets the presses on its widgets.
// Games read the pointer through this view, never through the raw engine calls.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace games {

class GamePointer {
  public:
    // The primary pointer (the mouse's left button or the first finger).
    static bool Down();
    static bool Held();
    static bool Up();
    // Screen pixels, origin bottom-left (kept after release).
    static engine::Vec2 Position();

    // The touches without those whose press is the shell's.
    static std::vector<engine::Touch> Touches();
    // The press of this touch began on the shell's overlay. Decided once per press, from what
    // lay under it when it began, so an overlay that closes while the finger is down does not
    // hand the rest of the press to the game.
    static bool OnShellOverlay(const engine::Touch& touch);
};

} // namespace games
