// The flow puzzle against what every game must do.
#include <string>

#include "FlowFixture.h"
#include "games/puzzle/FlowLines/InitialAnimatorv2.h"
#include "games/support/GameContract.h"

namespace {

using namespace FlowLines;

struct FlowLinesTraits {
    static constexpr const char* kScene = kSceneName;
    static void Register() { RegisterGame_FlowLines(); }
    using Bot = FlowLinesBot;

    // Every pair is joined by a stored line.
    static bool Won(const gametest::GameScene&) {
        Tracer* t = Tracer::Instance();
        // A target of zero would be met by zero lines, so it must be positive before the lines are
        // compared with it.
        return t && t->successfulCount > 0 && t->CompleteLineCount() >= t->successfulCount;
    }
    static bool HintShown() {
        auto* hint = InitialAnimatorv2::Instance();
        return hint && hint->Owner().ActiveInHierarchy();
    }
    static std::string State() {
        Tracer* t = Tracer::Instance();
        if (!t) return "none";
        auto* state = GameStateManager::Instance();
        // The key counter, the stored lines, the nodes of the line in hand and the state, with -1
        // for no state manager. A tap on a dot in a fresh level moves the counter from 0 to 2,
        // once at the press and once at the release.
        return std::to_string(t->count) + "/" + std::to_string(t->nodeDict.size()) + "/" +
               std::to_string(t->nodes->size()) + "/" +
               std::to_string(state ? int(state->state) : -1);
    }
    // A tap on the first dot: a one-node line is stored.
    static void PlayOnce(gametest::GameScene& play) {
        std::vector<NodeFF*> cells;
        const auto puzzle = FlowLinesBot::ReadPuzzle(cells);
        // Leaves the function on failure, before the empty puzzle is read below.
        ASSERT_TRUE(puzzle);
        const GridCell c = puzzle->pairs.front().first;
        // Cells are stored row by row: with five columns, row 1, column 4 is index 9.
        NodeFF* dot = cells[size_t(c.row * puzzle->columns + c.column)];
        play.Tap(ScreenPointOf(dot->GetTransform().Position()), 3);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(FlowLines, GameContract, FlowLinesTraits);
