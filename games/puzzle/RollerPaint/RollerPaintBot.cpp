/*
 * Plays by queuing pointer drags worked out from the live grid. An update that has nothing to wait
 * for takes a snapshot with ReadState, has SolveSwipes plan from it and issues just the first
 * swipe, so each plan starts from where the ball really stopped. The ready frame and the input
 * controller's moving flag hold back the next look. A grid without a solution sets the stuck flag,
 * which ends play for good.
 */
#include "games/puzzle/RollerPaint/RollerPaintBot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "games/puzzle/RollerPaint/Block.h"
#include "games/puzzle/RollerPaint/GameManager.h"
#include "games/puzzle/RollerPaint/InputController.h"
#include "games/puzzle/RollerPaint/PlatformController.h"

namespace RollerPaint {

bool RollerPaintBot::ReadState(BoardState& out) {
    auto* controller = PlatformController::Instance();
    auto* input = InputController::Instance();
    if (!controller || !input || !input->playerPart) return false;
    const int columns = controller->Columns(), rows = controller->Rows();
    // The cell list must already have one entry per column; until then `out` is left untouched.
    if (columns <= 0 || rows <= 0 || static_cast<int>(controller->partList.size()) != columns)
        return false;
    Part* ball = input->playerPart.Get();
    out.board.columns = columns;
    out.board.rows = rows;
    out.board.walls.assign(static_cast<size_t>(columns * rows), 0);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            Part* p = controller->PartAt(i, j);
            // The ball sits in the cell list like a wall, so it is excluded by identity.
            if (p && p != ball) out.board.walls[out.board.Index({i, j})] = 1;
        }
    out.ball = {ball->column, ball->row};
    out.painted.assign(out.board.walls.size(), false);
    if (auto* holder = controller->blockHolder.Get())
        for (auto* block : holder->GetComponentsInChildren<Block>()) {
            engine::Vec3 p = block->GetTransform().Position();
            // Rounds instead of truncating: a tile at 2.9999 belongs to cell 3, not 2.
            Cell c{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
            if (block->IsCounted() && out.board.Contains(c)) out.painted[out.board.Index(c)] = true;
        }
    return true;
}

void RollerPaintBot::Update() {
    auto* manager = GameManager::Instance();
    auto* input = InputController::Instance();
    auto* system = engine::InputSystem::Current();
    if (!manager || !input || !system || manager->Won() || _stuck) return;
    const int64_t frame = engine::Time::FrameCount();
    if (input->isMoving) {
        // Moved on with each rolling frame, so the pause counts from the last one: movement last
        // seen at frame 100 allows a look at 106.
        _readyFrame = frame + pauseFrames;
        return;
    }
    if (frame < _readyFrame) return;

    BoardState state;
    if (!ReadState(state)) return;
    auto plan = SolveSwipes(state.board, state.ball, state.painted);
    if (!plan) {
        _stuck = true;
        engine::EngineLog::Error("RollerPaint bot: no swipe sequence paints the grid");
        return;
    }
    // Painted but not yet counted: wait for the tile contacts.
    if (plan->empty()) return;

    Cell step = Offset(plan->front());
    engine::Vec2 drag{static_cast<float>(step.column), static_cast<float>(step.row)};
    drag = drag * (input->Step * dragFactor);
    // Press, move and release fall on separate frames, so the drag arrives as a sequence. The
    // release comes at frame + 3, hence the next look at frame + 4.
    system->Press(0, origin, engine::InputWhen::AtFrame(frame + 1));
    system->Move(0, origin + drag, engine::InputWhen::AtFrame(frame + 2));
    system->Release(0, engine::InputWhen::AtFrame(frame + 3));
    ++_swipes;
    // Look again once the release is through and the ball has stopped.
    _readyFrame = frame + 4;
}

} // namespace RollerPaint
