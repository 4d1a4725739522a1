// The background, its glow and the titles are drawn once into one picture: the frames are those
// of drawing each of them, and the shape, its pieces and the stroke stay drawn on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SliceFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Draw.h"

using SliceHalf::testing::SliceScene;

namespace {

TEST(SliceHalfBackdrop, TheStillPiecesAreDrawnOnceAndShowAsDrawnOneByOne) {
    SliceScene scene({.draw = true});
    scene.Load(5);
    auto* found = scene.engine->GetWorld().FindComponent<engine::StillLayer>();
    ASSERT_NE(found, nullptr);
    engine::StillLayer& layer = *found;
    const std::vector<engine::Renderer*> pieces = layer.Pieces();
    auto taken = [&](const engine::Renderer* r) {
        return std::find(pieces.begin(), pieces.end(), r) != pieces.end();
    };
    // The background, the glow, the title and the subtitle.
    EXPECT_EQ(pieces.size(), 4u);
    for (const char* name : {"Slicer", "Half 1", "Half 2", "TouchController"}) {
        engine::SceneObject* part = scene.engine->GetWorld().FindByName(name);
        ASSERT_NE(part, nullptr) << name;
        for (auto* r : part->GetComponentsInChildren<engine::Renderer>(true))
            EXPECT_FALSE(taken(r)) << name;
    }
    auto* shape = SliceHalf::Slicer::Instance()->original.Get();
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(taken(shape));

    // The shape waits for the cut: the same frame with every piece drawn by itself (time
    // stands still, so it is redrawn as it stands).
    scene.Frames(3);
    engine::Time::SetTimeScale(0);
    scene.Frames(1);
    EXPECT_TRUE(scene.ShowsItsPieces(layer));

    // A cut across the shape: the pieces drift apart over the picture, which is not made again.
    layer.SetEnabled(true);
    for (engine::Renderer* r : pieces)
        layer.Take(*r);
    engine::Time::SetTimeScale(1);
    scene.Frames(1);
    const int bakes = layer.Bakes();
    EXPECT_GE(bakes, 1);
    scene.Stroke({-2.9f, 1.2f}, {2.9f, 0.6f});
    scene.Frames(20);
    EXPECT_EQ(layer.Bakes(), bakes);
    // The cut was made: the whole shape gave way to its pieces.
    EXPECT_FALSE(shape->Owner().ActiveInHierarchy());
}

} // namespace
