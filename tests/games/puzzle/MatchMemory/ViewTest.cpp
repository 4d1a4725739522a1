#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace MatchMemory;
using MatchMemory::testing::MemoryScene;

namespace {

// The drawn frame's pixel at a world point.
engine::Color32 PixelAt(engine::Vec3 world) {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    auto frame = render->Backend().ReadPixels();
    if (!frame) return {};
    engine::Vec2 screen = ScreenPointOf(world);
    return frame->At(static_cast<int>(screen.x), frame->Height() - 1 - static_cast<int>(screen.y));
}

bool Near(engine::Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

// Writes the last frame when MG_SCREENSHOT_DIR names a folder (to look at the game).
void Snapshot(const std::string& name) {
    if (const char* dir = std::getenv("MG_SCREENSHOT_DIR"))
        engine::RenderSystem::Current()->SaveFrame(std::string(dir) + "/" + name + ".png");
}

} // namespace

TEST(MatchMemoryView, FaceDownCardsShowTheirBackAndOpenOnesTheirWhiteFace) {
    MemoryScene scene(5, /*draw=*/true);
    scene.Load();
    scene.Seconds(0.1);
    Snapshot("memory_start");
    auto cards = scene.Cards();
    // A point inside the card, clear of the back's frame, mark and the picture.
    const engine::Vec3 corner{-0.72f, 0.9f, 0};
    engine::Vec3 first = cards[0]->GetTransform().Position() + corner;
    engine::Vec3 last = cards[11]->GetTransform().Position() + corner;
    EXPECT_TRUE(Near(PixelAt(first), 76, 64, 172));

    // Two pairs matched, a fifth card in mid-flip.
    std::set<int32_t> ids;
    for (Face* f : cards)
        ids.insert(f->id);
    auto id = ids.begin();
    for (int i = 0; i < 2; ++i, ++id) {
        auto pair = scene.CardsWithId(*id);
        scene.Tap(*pair[0]);
        scene.Tap(*pair[1]);
    }
    Face* flipping = scene.CardsWithId(*id)[0];
    scene.Tap(*flipping);
    scene.Seconds(0.3);
    Snapshot("memory_mid");

    for (; id != ids.end(); ++id) {
        auto pair = scene.CardsWithId(*id);
        for (Face* f : pair)
            if (!f->isOpen) scene.Tap(*f);
    }
    scene.Seconds(0.5);
    Snapshot("memory_win");
    EXPECT_TRUE(Near(PixelAt(first), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(last), 255, 255, 255));
}
