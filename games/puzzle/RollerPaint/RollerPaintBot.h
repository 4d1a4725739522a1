#pragma once
// Plays the grid through scripted input: reads the walls, the ball's cell and the painted
// tiles from the game, searches the fewest swipes that paint the rest, and drags the pointer
// for the first of them; once the ball has stopped it looks again.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "games/puzzle/RollerPaint/Board.h"

namespace RollerPaint {

// What the bot reads from the running game.
struct BoardState {
    Board board;
    Cell ball;
    std::vector<bool> painted; // indexed like Board::walls
};

class RollerPaintBot : public engine::Behaviour {
  public:
    int pauseFrames = 6;           // frames between the end of a roll and the next press
    float dragFactor = 2.5f;       // drag length as a multiple of the swipe threshold
    engine::Vec2 origin{360, 420}; // where each drag starts, screen pixels

    void Update() override;

    int SwipesIssued() const { return _swipes; }
    // True once the search found no way to finish (logged once).
    bool Stuck() const { return _stuck; }

    // The game's current grid, or false before it is built.
    static bool ReadState(BoardState& out);

  private:
    int64_t _readyFrame = 0;
    int _swipes = 0;
    bool _stuck = false;
};

} // namespace RollerPaint
