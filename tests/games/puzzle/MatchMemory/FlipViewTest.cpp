// What shows around a card while it flips: only the background, no box of the card's size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SceneFixture.h"
#include "engine/render/RenderSystem.h"

using namespace MatchMemory;
using MatchMemory::testing::MemoryScene;

namespace {

engine::Color32 PixelAt(engine::Vec3 world) {
    auto frame = engine::RenderSystem::Current()->Backend().ReadPixels();
    if (!frame) return {};
    const engine::Vec2 screen = ScreenPointOf(world);
    return frame->At(static_cast<int>(screen.x), frame->Height() - 1 - static_cast<int>(screen.y));
}

int Difference(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace

TEST(MatchMemoryFlipView, ASqueezedCardShowsTheBackgroundBesideIt) {
    MemoryScene scene(3, /*draw=*/true);
    scene.Load();
    scene.Seconds(0.1);
    for (bool opening : {true, false}) {
        // A card turning up, then (after a mismatch) the same card turning back.
        auto [first, second] = scene.Mismatch();
        if (opening) {
            scene.Tap(*first);
        } else {
            scene.Tap(*second);
            scene.Seconds(0.6); // the pair shows, then both start turning back
        }
        // Part way through the first half of the flip: squeezed to under half its width.
        for (int i = 0; i < 60 && MemoryScene::SlotWidth(*first) >= 0.45f; ++i)
            scene.Frames(1);
        ASSERT_GT(MemoryScene::SlotWidth(*first), 0.05f);
        const engine::Vec3 at = first->GetTransform().Position();
        // Inside the card's full footprint but beside the squeezed card, against the gap
        // between two columns on the same row (the background is a vertical gradient).
        const engine::Color32 beside = PixelAt(at + engine::Vec3{-0.85f, 0.6f, 0});
        const engine::Color32 gap = PixelAt(at + engine::Vec3{-1.11f, 0.6f, 0});
        EXPECT_LE(Difference(beside, gap), 6) << (opening ? "opening" : "closing");
        scene.Seconds(1);
    }
}
