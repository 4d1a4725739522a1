#pragma once
// The flow puzzle's scene on the shared game fixture, with readers of the grid and the tracer
// and drags that go cell by cell, as a finger does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzle/FlowLines/FlowLinesBot.h"
#include "games/puzzle/FlowLines/FlowLinesScene.h"
#include "games/puzzle/FlowLines/GameStateManager.h"
#include "games/puzzle/FlowLines/MouseFocusIndicator.h"
#include "games/puzzle/FlowLines/NodeFF.h"
#include "games/puzzle/FlowLines/Tracer.h"
#include "games/support/GameScene.h"
#include "shell/SunAnimation.h"

namespace FlowLines::test {

using Cells = std::vector<GridCell>;

class FlowScene : public ::testing::Test {
  protected:
    explicit FlowScene(gametest::GameOptions options = {})
        : play(kSceneName, &RegisterGame_FlowLines, options) {}

    // Plays this stored level and runs its first frames (the area is built in the first).
    void Load(int level, bool firstVisit = false) { play.Load(level, firstVisit, 2); }

    static Tracer& T() { return *Tracer::Instance(); }

    NodeFF& Node(GridCell c) {
        std::vector<NodeFF*> cells;
        const auto puzzle = FlowLinesBot::ReadPuzzle(cells);
        EXPECT_TRUE(puzzle);
        NodeFF* n = cells.at(static_cast<size_t>(c.row * puzzle->columns + c.column));
        EXPECT_NE(n, nullptr);
        return *n;
    }
    engine::Vec2 At(GridCell c) { return ScreenPointOf(Node(c).GetTransform().Position()); }

    // Press on the first cell, then into each next one (two frames a cell), without release.
    void Trace(const Cells& cells) {
        play.Press(At(cells.front()));
        play.Frames(1);
        for (size_t k = 1; k < cells.size(); ++k) {
            play.MoveTo(At(cells[k]));
            play.Frames(2);
        }
    }
    // The same, released where it ends.
    void Drag(const Cells& cells) {
        Trace(cells);
        play.ReleaseAt(At(cells.back()));
        play.Frames(2);
    }
    // Frames until no dot pulses (presses on a pulsing dot are ignored).
    void SettlePulses() {
        play.StepUntil([&] {
            std::vector<NodeFF*> cells;
            FlowLinesBot::ReadPuzzle(cells);
            for (NodeFF* n : cells)
                if (n && n->focusAnimationState) return false;
            return true;
        });
    }

    // The cells of a node list, in order.
    static Cells CellsOf(const NodeList& list) {
        Cells out;
        for (const auto& ref : list)
            if (NodeFF* n = ref.Get()) out.push_back({n->rowCount, n->columnCount});
        return out;
    }
    // The stored lines that hold nodes, by key.
    static std::map<int32_t, Cells> Stored() {
        std::map<int32_t, Cells> out;
        for (const auto& [key, route] : T().nodeDict)
            if (!route.nodes->empty()) out[key] = CellsOf(*route.nodes);
        return out;
    }
    // Segments alive in the area (destroyed ones go at the end of their frame).
    static int SegmentCount() {
        int n = 0;
        if (engine::SceneObject* area = T().lastArea.Get())
            for (auto* t : area->GetTransform().Children())
                n += t->Owner().Name() == "Line" && !t->Owner().IsDestroyed() ? 1 : 0;
        return n;
    }
    // Where the shell's celebration sun was put, in viewport units.
    static engine::Vec2 SunPoint() {
        SunAnimation* sun = SunAnimation::Instance();
        if (!sun) return {-1, -1};
        const engine::Vec2 p = engine::ui::RectTransform::Of(sun->Owner()).AnchoredPosition();
        return {p.x / 720, p.y / 1280};
    }

    gametest::GameScene play;
};

} // namespace FlowLines::test
