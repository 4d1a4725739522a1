/*
 * Runs the visual check scene for 30 frames, reads the colours at named points of the finished
 * image, and last counts the live particles. Most points are compared with a fixed colour through
 * the near-colour predicate, the others only by how their channels relate. The image is saved
 * before the colour checks, so it is there to look at even when one of them fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/VisualCheckScene.h"

using namespace engine;
using render_test::PixelAt;
using render_test::RenderTest;
using P = VisualCheckPoints;

namespace {

// The casts drop the fraction: a point at (10.7, 20.2) reads pixel (10, 20).
Color32 At(const Image& img, Vec2 p) {
    return PixelAt(img, static_cast<int>(p.x), static_cast<int>(p.y));
}

// As a macro it can print the name of the point and report a failure at the line of the check. A
// colour written with braces needs parentheses around it, or the preprocessor would split it at
// its commas.
#define EXPECT_COLOR_AT(img, point, expected)                                                      \
    EXPECT_PRED2(render_test::NearColor, At(img, point), expected)                                 \
        << #point << " got " << render_test::Describe(At(img, point))

TEST_F(RenderTest, VisualCheckSceneDrawsEveryKindAtItsPlace) {
    RegisterVisualCheckScene(engine.GetScenes());
    LogCapture log;
    engine.GetScenes().LoadNow(kVisualCheckScene);
    engine.RunFrames(30);
    Image img = Frame();
    // Kept for a person to look at.
    std::filesystem::path out = std::filesystem::temp_directory_path() / "visual_check.png";
    EXPECT_TRUE(img.SavePNG(out.string()));
    EXPECT_FALSE(log.Contains("", LogLevel::Error)) << "every font and glyph was found";

    EXPECT_COLOR_AT(img, P::cardCorner, (Color32{255, 255, 255, 255}));
    Color32 blue = At(img, P::flagLeft), red = At(img, P::flagRight);
    // A margin instead of a fixed colour: blue 200 over red 60 passes (200 > 140), while an even
    // grey of 128 fails (128 < 208).
    EXPECT_GT(blue.b, blue.r + 80) << render_test::Describe(blue);
    EXPECT_GT(red.r, red.b + 80) << render_test::Describe(red);
    EXPECT_COLOR_AT(img, P::coralCircle, (Color32{255, 111, 97, 255}));
    EXPECT_COLOR_AT(img, P::tealRing, (Color32{38, 198, 180, 255}));
    EXPECT_LT(At(img, P::ringHole).g, 80) << "the ring's hole shows the background";
    EXPECT_COLOR_AT(img, P::goldStar, (Color32{255, 200, 60, 255}));
    EXPECT_COLOR_AT(img, P::violetHexagon, (Color32{150, 110, 240, 255}));
    EXPECT_COLOR_AT(img, P::lineMiddle, (Color32{255, 200, 60, 255}));
    Color32 coral = At(img, P::meshCoral);
    EXPECT_GT(coral.r, coral.g + 40) << render_test::Describe(coral);
    EXPECT_GT(coral.r, coral.b + 40) << render_test::Describe(coral);
    EXPECT_COLOR_AT(img, P::sharedMeshA, (Color32{150, 110, 240, 255}));
    EXPECT_COLOR_AT(img, P::sharedMeshB, (Color32{150, 110, 240, 255}));
    Color32 stripe = At(img, P::maskInside);
    EXPECT_EQ(stripe.r, 255) << render_test::Describe(stripe);
    EXPECT_LT(stripe.b, 100) << render_test::Describe(stripe);
    EXPECT_LT(At(img, P::maskOutside).r, 80) << "the stripes are hidden outside the mask";
    EXPECT_COLOR_AT(img, P::numberBall, (Color32{90, 170, 255, 255}));

    auto emitters = engine.GetWorld().FindComponents<ParticleEmitter>();
    // This has to stop the test, since the next line indexes the first emitter.
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_GT(emitters[0]->ParticleCount(), 5);
}

} // namespace
