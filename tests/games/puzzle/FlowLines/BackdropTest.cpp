// The backdrop, the board's panel and its tiles are still for the whole layout and drawn as one
// picture: the frames are those of drawing each piece, and the marks, lines and dots stay drawn
// on their own.
#include <algorithm>

#include "FlowFixture.h"
#include "engine/render/Draw.h"
#include "engine/render/SpriteRenderer.h"

namespace FlowLines::test {
namespace {

class FlowBackdrop : public FlowScene {
  protected:
    FlowBackdrop() : FlowScene(gametest::GameOptions{.draw = true}) {}
};

TEST_F(FlowBackdrop, TheStillPiecesAreDrawnOnceAndShowAsDrawnOneByOne) {
    Load(7);
    auto* found = play.engine->GetWorld().FindComponent<engine::StillLayer>();
    ASSERT_NE(found, nullptr);
    engine::StillLayer& layer = *found;
    std::vector<NodeFF*> cells;
    const auto puzzle = FlowLinesBot::ReadPuzzle(cells);
    ASSERT_TRUE(puzzle);
    const std::vector<engine::Renderer*> pieces = layer.Pieces();
    EXPECT_EQ(pieces.size(), static_cast<size_t>(2 + puzzle->rows * puzzle->columns));
    // A node's mark and dot are drawn every frame.
    for (NodeFF* n : cells)
        for (auto* r : n->Owner().GetComponentsInChildren<engine::Renderer>(true))
            EXPECT_EQ(std::find(pieces.begin(), pieces.end(), r), pieces.end());

    // A line part drawn, marks tinted on its way: the picture is not made again.
    const int bakes = layer.Bakes();
    const DotPair pair = puzzle->pairs.front();
    Trace({pair.first});
    SettlePulses();
    EXPECT_EQ(layer.Bakes(), bakes);
    EXPECT_TRUE(play.ShowsItsPieces(layer));
}

} // namespace
} // namespace FlowLines::test
