// Everything under the snake is still for the whole level and drawn as one picture: the frames
// are those of drawing each piece, and the snake, its eyes and the hint stay drawn on their own.
#include <algorithm>

#include "BendFixture.h"
#include "engine/render/Draw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "games/action/Bend/SnakeEyes.h"

namespace Bend::test {
namespace {

class BendBackdropTest : public BendTest {
  protected:
    BendBackdropTest() : BendTest(gametest::GameOptions{.draw = true}) {}
};

TEST_F(BendBackdropTest, TheStillPiecesAreDrawnOnceAndShowAsDrawnOneByOne) {
    play.Load(8);
    auto* found = engine->GetWorld().FindComponent<engine::StillLayer>();
    ASSERT_NE(found, nullptr);
    engine::StillLayer& layer = *found;
    const std::vector<engine::Renderer*> pieces = layer.Pieces();
    auto taken = [&](const engine::Renderer* r) {
        return std::find(pieces.begin(), pieces.end(), r) != pieces.end();
    };
    // The sky (gradient, sun, glow, two hills), the earth (under and beside), the terrain line
    // and its two ends, the finish band and flags.
    EXPECT_EQ(pieces.size(), 14u);
    EXPECT_TRUE(taken(LevelGenerator::Instance()->Level()->GetComponent<engine::LineRenderer>()));
    EXPECT_FALSE(taken(&Body()));
    const engine::SceneObject* eyes =
        engine->GetWorld().FindComponent<SnakeEyes>()->EyesHandle.Get();
    for (const engine::SceneObject* o :
         std::vector<const engine::SceneObject*>{eyes, TheSnake().Tutorial.Get()}) {
        ASSERT_NE(o, nullptr);
        for (auto* r : o->GetComponentsInChildren<engine::Renderer>(true))
            EXPECT_FALSE(taken(r)) << o->Name();
    }

    // The snake grows over the picture; the picture is not made again.
    const int bakes = layer.Bakes();
    play.Press({360, 640});
    play.Frames(20);
    EXPECT_EQ(layer.Bakes(), bakes);
    // Nothing moves while the finger holds but the snake, so the frame is redrawn as it stands.
    EXPECT_TRUE(play.ShowsItsPieces(layer));
}

} // namespace
} // namespace Bend::test
