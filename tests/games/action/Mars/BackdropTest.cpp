// The backdrop, the rock columns and the decks are still through a flight and drawn as one
// picture: the frames are those of drawing each piece, and what moves stays drawn on its own.
#include <algorithm>
#include <vector>

#include "MarsFixture.h"
#include "engine/render/Draw.h"
#include "engine/render/Mesh.h"
#include "games/action/Mars/Platform.h"

namespace Mars::test {
namespace {

class MarsBackdropTest : public MarsSceneTest {
  protected:
    MarsBackdropTest() : MarsSceneTest(gametest::GameOptions{.draw = true}) {}
};

TEST_F(MarsBackdropTest, TheStillPiecesAreDrawnOnceAndShowAsDrawnOneByOne) {
    Load(6);
    auto* found = engine->GetWorld().FindComponent<engine::StillLayer>();
    ASSERT_NE(found, nullptr);
    engine::StillLayer& layer = *found;
    const std::vector<engine::Renderer*> pieces = layer.Pieces();
    auto taken = [&](const engine::Renderer* r) {
        return std::find(pieces.begin(), pieces.end(), r) != pieces.end();
    };
    // The backdrop, and each pad's deck and rock column.
    EXPECT_EQ(pieces.size(), 5u);
    for (bool landing : {false, true}) {
        engine::SceneObject& pad = (landing ? Manager().end : Manager().start)->Owner();
        EXPECT_TRUE(taken(pad.GetComponent<engine::MeshRenderer>()));
        EXPECT_TRUE(taken(pad.Find("column")->GetComponent<engine::MeshRenderer>()));
        // The blinking lamps and the bobbing marker move.
        for (auto* lamp : pad.GetComponentsInChildren<engine::Renderer>(true))
            if (lamp->Owner().Name() == "lamp" || lamp->Owner().Name() == "marker") {
                EXPECT_FALSE(taken(lamp)) << lamp->Owner().Name();
            }
    }
    for (const char* name : {"Lander", "Floor"}) {
        engine::SceneObject* part = engine->GetWorld().FindByName(name);
        ASSERT_NE(part, nullptr) << name;
        for (auto* r : part->GetComponentsInChildren<engine::Renderer>(true))
            EXPECT_FALSE(taken(r)) << name << " " << r->Owner().Name();
    }

    // Both rockets fire: the lander climbs and smokes over the picture, which is not made again.
    play.Press({180, 600}, 0);
    play.Press({540, 600}, 1);
    play.Frames(2);
    const int bakes = layer.Bakes();
    EXPECT_GE(bakes, 1);
    play.Frames(25);
    EXPECT_EQ(layer.Bakes(), bakes);
    EXPECT_TRUE(Lander().FiringLeft() && Lander().FiringRight());
    // Time stands still, so the frame is redrawn as it stands.
    EXPECT_TRUE(play.ShowsItsPieces(layer));
}

} // namespace
} // namespace Mars::test
