/*
 * Reads the grid from the nodes under the tracer's last area, solves it and replays the answer as
 * pointer presses, moves and releases. Start launches Play, which calls ReadPuzzle and Solve once,
 * then drags the same plan up to kAttempts times until the tracer reports a pass. The routine
 * spans many frames, so it looks nodes up through references and ends quietly when one is gone.
 */
#include "games/puzzle/FlowLines/FlowLinesBot.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "games/puzzle/FlowLines/NodeFF.h"
#include "games/puzzle/FlowLines/Tracer.h"

namespace FlowLines {
namespace {

// Whole plans tried before the bot gives up (a player's finger may have got in the way).
constexpr int kAttempts = 3;

} // namespace

engine::Vec2 ScreenPointOf(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    return camera->WorldToScreenPoint(world).xy();
}

std::optional<Puzzle> FlowLinesBot::ReadPuzzle(std::vector<NodeFF*>& cells) {
    Tracer* tracer = Tracer::Instance();
    engine::SceneObject* area = tracer ? tracer->lastArea.Get() : nullptr;
    if (!area) return std::nullopt;
    const std::vector<NodeFF*> nodes = area->GetComponentsInChildren<NodeFF>();
    Puzzle p;
    for (const NodeFF* n : nodes) {
        // Positions count from zero, so the highest one plus 1 gives the size: a last row of 4
        // means 5 rows.
        p.rows = std::max(p.rows, n->rowCount + 1);
        p.columns = std::max(p.columns, n->columnCount + 1);
    }
    // Cells that no node claims stay null. The index is row * columns + column, so row 1, column 2
    // in a grid of 5 columns is 7; Play uses the same formula.
    cells.assign(static_cast<size_t>(p.rows * p.columns), nullptr);
    for (NodeFF* n : nodes) {
        if (n->rowCount < 0 || n->columnCount < 0) return std::nullopt;
        cells[static_cast<size_t>(n->rowCount * p.columns + n->columnCount)] = n;
        const NodeFF* peer = n->peerNode.Get();
        // Each pair once, from its end that comes first in reading order (not by where the
        // objects happen to sit in memory, which differs from run to run).
        const auto key = [](const NodeFF* d) { return std::pair{d->rowCount, d->columnCount}; };
        // A pair at (0,0) and (2,0) is met twice but stored only when n is (0,0).
        if (peer && key(n) < key(peer))
            p.pairs.push_back({static_cast<int32_t>(n->activeNodeColor),
                               {n->rowCount, n->columnCount},
                               {peer->rowCount, peer->columnCount}});
    }
    return p;
}

void FlowLinesBot::Start() {
    StartRoutine(Play());
}

engine::Routine FlowLinesBot::Play() {
    co_await engine::WaitSeconds{startPause};
    std::vector<NodeFF*> cells;
    const std::optional<Puzzle> puzzle = ReadPuzzle(cells);
    const SolveResult solved = puzzle ? Solve(*puzzle, 1) : SolveResult{};
    if (!solved.first) {
        engine::EngineLog::Error("FlowLines bot: the grid in play has no solution");
        co_return;
    }
    // References replace the raw pointers in cells, since a node can be destroyed while the
    // routine waits.
    std::vector<std::vector<engine::ObjectRef<NodeFF>>> plan;
    for (const auto& line : *solved.first) {
        plan.emplace_back();
        for (GridCell c : line)
            plan.back().emplace_back(
                cells[static_cast<size_t>(c.row * puzzle->columns + c.column)]);
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        for (const auto& line : plan) {
            engine::InputSystem* input = engine::InputSystem::Current();
            if (!input || line.empty()) co_return;
            engine::ObjectRef<NodeFF> first = line.front();
            // A dot takes no press while it pulses.
            co_await engine::WaitUntil{[first] { return !first || !first->focusAnimationState; }};
            // The wait also ends when the dot is gone, so it is tested again before use.
            if (!first) co_return;
            input->Press(0, ScreenPointOf(first->GetTransform().Position()));
            // Gives the press a frame of its own before the first move.
            co_await engine::NextFrame{};
            for (size_t k = 1; k < line.size(); ++k) {
                NodeFF* n = line[k].Get();
                if (!n) co_return;
                input->Move(0, ScreenPointOf(n->GetTransform().Position()));
                // At 3 frames a cell, a line of 5 cells takes 4 moves and 12 frames.
                for (int f = 0; f < stepFrames; ++f)
                    co_await engine::NextFrame{};
            }
            NodeFF* last = line.back().Get();
            if (!last) co_return;
            input->ReleaseAt(0, ScreenPointOf(last->GetTransform().Position()));
            // Counts finished drags, repeats in later attempts included, whether or not the line
            // was accepted.
            ++_lines;
            co_await engine::WaitSeconds{linePause};
        }
        Tracer* tracer = Tracer::Instance();
        if (!tracer || tracer->Passed()) co_return;
    }
}

} // namespace FlowLines
