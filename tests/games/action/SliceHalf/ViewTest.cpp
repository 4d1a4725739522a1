/*
 * Plays the game with drawing switched on and judges the picture itself by reading pixels back at
 * world points. Strokes and pixel reads share the same ToScreen conversion, so a point on a stroke
 * can be looked up directly in the frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SliceFixture.h"
#include "engine/render/RenderSystem.h"
#include "games/action/SliceHalf/CutSearch.h"
#include "games/action/SliceHalf/SliceHalfScene.h"

using namespace SliceHalf;
using engine::Vec2;
using SliceHalf::testing::SliceScene;

namespace {

engine::Color32 PixelAt(Vec2 world) {
    auto frame = engine::RenderSystem::Current()->Backend().ReadPixels();
    if (!frame) return {};
    const Vec2 s = SliceHalf::testing::ToScreen(world);
    // Screen y and the frame's rows run in opposite directions: y = 0 reads row Height() - 1.
    return frame->At(static_cast<int>(s.x), frame->Height() - 1 - static_cast<int>(s.y));
}

// Allows a difference of up to 19 in each channel and ignores alpha. A wanted 0.5 becomes 127, so
// 108 to 146 pass.
bool Near(engine::Color32 c, engine::Color want) {
    auto close = [](int got, float w) { return std::abs(got - static_cast<int>(w * 255)) < 20; };
    return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
}

// Writes the last frame when MG_SCREENSHOT_DIR names a folder (to look at the game).
void Snapshot(const std::string& name) {
    if (const char* dir = std::getenv("MG_SCREENSHOT_DIR"))
        engine::RenderSystem::Current()->SaveFrame(std::string(dir) + "/" + name + ".png");
}

} // namespace

TEST(SliceHalfView, TheShapeShowsInItsColourAndTheCutOpensAGapBetweenThePieces) {
    SliceScene scene({.draw = true});
    const int level = 5; // the egg
    scene.Load(level, /*firstVisit=*/true);
    scene.Frames(40);
    Snapshot("slice_start");
    const engine::Color colour = ShapeTemplates()[level].color;
    EXPECT_TRUE(Near(PixelAt({0.3f, 0.3f}), colour));

    CutSearchOptions options;
    options.preferredAngle = 2.85f; // falling to the right
    // The chord comes back in the outline's coordinates and is used as world points below, which
    // relies on the shape standing at the origin.
    auto cut = FindHalvingCut(ShapeTemplates()[level].outline, {}, options);
    ASSERT_TRUE(cut);
    const Vec2 along = cut->chord.second - cut->chord.first;
    // Lengthened by 15% at both ends, so the stroke starts and ends beyond the chord.
    const Vec2 from = cut->chord.first - along * 0.15f, to = cut->chord.second + along * 0.15f;
    // Mid-stroke: the line is drawn over the shape.
    scene.input->Press(0, SliceHalf::testing::ToScreen(from));
    scene.Frames(1);
    scene.input->Move(0, SliceHalf::testing::ToScreen(Vec2::LerpUnclamped(from, to, 0.6f)));
    scene.Frames(1);
    Snapshot("slice_mid");
    // The stroke is 1.3 chords long, so 0.35 of it lies about 0.3 along the chord: over the shape,
    // and behind the finger, which is at 0.6.
    EXPECT_TRUE(Near(PixelAt(Vec2::LerpUnclamped(from, to, 0.35f)), engine::Color::White()));
    scene.input->Move(0, SliceHalf::testing::ToScreen(to));
    scene.Frames(1);
    scene.input->Release(0);
    scene.Frames(40);
    Snapshot("slice_win");
    EXPECT_EQ(scene.StoredLevel(), level + 1);

    // The pieces moved apart: the middle of the cut shows the background again, while a
    // point well inside a piece, moved with it, still shows the shape's colour.
    const Vec2 mid = (cut->chord.first + cut->chord.second) * 0.5f;
    EXPECT_FALSE(Near(PixelAt(mid), colour));
    const engine::MeshRenderer& piece = *Slicer::Instance()->half1;
    const Vec2 centre = Slicer::calculateCenterOfMass(*piece.mesh).xy();
    Vec2 far = centre;
    for (const engine::Vec3& v : piece.mesh->vertices)
        if (Vec2::Distance(v.xy(), centre) > Vec2::Distance(far, centre)) far = v.xy();
    // A step of 0.3 from the farthest corner towards the centre leaves the piece's edge. The mesh
    // does not hold the drift, so the piece's position is added when the pixel is read.
    const Vec2 inside = far + (centre - far).Normalized() * 0.3f;
    EXPECT_TRUE(Near(PixelAt(inside + piece.GetTransform().Position().xy()), colour));
}

TEST(SliceHalfView, AnUnevenCutShowsItsShares) {
    SliceScene scene({.draw = true});
    scene.Load(7); // the pentagon
    scene.Frames(5);
    scene.Stroke({-2.9f, 1.2f}, {2.9f, 0.6f});
    // Short of the second after which the scene reloads, so the overlay is still up for the check.
    scene.Frames(20);
    Snapshot("slice_fail");
    EXPECT_TRUE(scene.FailShown());
}
