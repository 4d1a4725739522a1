#pragma once
// Plays the flow puzzle through the pointer: it reads the grid and its dots from the game's
// nodes, solves it, and drags each line from dot to dot cell by cell, waiting until a dot has
// finished pulsing before pressing it.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "games/puzzle/FlowLines/Solver.h"

namespace FlowLines {

class NodeFF;

class FlowLinesBot : public engine::Behaviour {
  public:
    float startPause = 0.6f; // seconds before the first line
    int stepFrames = 3;      // frames the finger takes per cell
    float linePause = 0.3f;  // seconds between lines

    void Start() override;
    int LinesDrawn() const { return _lines; }

    // The grid in play as the game's nodes describe it, with the node of each cell (row by
    // row); empty when no area is in play.
    static std::optional<Puzzle> ReadPuzzle(std::vector<NodeFF*>& cells);

  private:
    engine::Routine Play();
    int _lines = 0;
};

// Screen pixels of a world point as the main camera sees it.
engine::Vec2 ScreenPointOf(engine::Vec3 world);

} // namespace FlowLines
