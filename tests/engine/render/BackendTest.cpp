/*
 * Draws into a 100 x 100 offscreen frame and reads single pixels back to pin down blending,
 * rotation, source regions, filtering and the handling of extreme numbers. A test begins a frame,
 * issues draws and samples through Px, which counts y from the bottom as the draw calls do.
 * Positions are quad centres, so the expected edges follow from centre and size. Samples sit well
 * inside a shape, or right at an edge when the edge is the point.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace engine;
using render_test::Near;

namespace {

// A 100 x 100 offscreen frame and helpers to read it with the origin at the bottom-left.
class Backend : public ::testing::Test {
  protected:
    std::unique_ptr<RenderBackend> b = RenderBackend::CreateOffscreen(100, 100);
    // Image rows run from the top, so y is turned over: y = 0 reads row 99 and y = 99 reads row 0.
    Color32 Px(int x, int y) {
        auto img = b->ReadPixels();
        return img->At(x, 99 - y);
    }
    // An 8 x 8 texture whose columns 0 to 3 have one colour and 4 to 7 the other, so a sample
    // tells which side of the texture landed there.
    static std::shared_ptr<Texture> Halves(Color32 left, Color32 right) {
        Image img(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.Set(x, y, x < 4 ? left : right);
        return Texture::Create(std::move(img));
    }
};

TEST_F(Backend, BlendsSourceOverWithTintAndAlpha) {
    b->BeginFrame(Color::RGBA8(0, 0, 255));
    auto white = Texture::Create(Image(4, 4, {255, 255, 255, 255}));
    b->DrawTexture(*white, {0, 0, 4, 4}, {{50, 50}, {40, 40}}, Color(1, 0, 0, 0.5f));
    // Half red over blue is 0.5 * 255 = 127.5 in both channels; the tolerance of 2 allows for
    // rounding.
    EXPECT_TRUE(Near(Px(50, 50), {128, 0, 128, 255}, 2));
    EXPECT_EQ(Px(10, 10), (Color32{0, 0, 255, 255}));
    // Fully transparent draws leave the frame alone.
    b->DrawTexture(*white, {0, 0, 4, 4}, {{50, 50}, {40, 40}}, Color(1, 1, 1, 0));
    EXPECT_TRUE(Near(Px(50, 50), {128, 0, 128, 255}, 2));
}

TEST_F(Backend, QuadsTurnCounterClockwiseAndFlip) {
    auto tex = Halves({255, 0, 0, 255}, {0, 0, 255, 255});
    b->BeginFrame(Color::Black());
    // Centre 50 and size 80 x 20 cover x from 10 to 90 and y from 40 to 60, so (50, 80) stays
    // background. The quarter turn below swaps the two spans.
    b->DrawTexture(*tex, {0, 0, 8, 8}, {{50, 50}, {80, 20}}, Color::White());
    EXPECT_EQ(Px(20, 50).r, 255); // left half red
    EXPECT_EQ(Px(80, 50).b, 255);
    EXPECT_EQ(Px(50, 80), (Color32{0, 0, 0, 255}));
    // A quarter turn counter-clockwise puts the left half at the bottom.
    b->BeginFrame(Color::Black());
    b->DrawTexture(*tex, {0, 0, 8, 8}, {{50, 50}, {80, 20}, 90}, Color::White());
    EXPECT_EQ(Px(50, 20).r, 255);
    EXPECT_EQ(Px(50, 80).b, 255);
    EXPECT_EQ(Px(20, 50), (Color32{0, 0, 0, 255}));
    ScreenQuad flipped{{50, 50}, {80, 20}};
    flipped.flipX = true;
    b->BeginFrame(Color::Black());
    b->DrawTexture(*tex, {0, 0, 8, 8}, flipped, Color::White());
    EXPECT_EQ(Px(20, 50).b, 255);
    EXPECT_EQ(Px(80, 50).r, 255);
}

TEST_F(Backend, SourceRegionSelectsPartOfTheTexture) {
    auto tex = Halves({255, 0, 0, 255}, {0, 255, 0, 255});
    b->BeginFrame(Color::Black());
    // The region starts at column 4 and is 4 wide, so nothing red may appear even at the left edge
    // of the quad.
    b->DrawTexture(*tex, {4, 0, 4, 8}, {{50, 50}, {60, 60}}, Color::White());
    EXPECT_EQ(Px(25, 50), (Color32{0, 255, 0, 255})); // only the right half is used
    EXPECT_EQ(Px(75, 50), (Color32{0, 255, 0, 255}));
}

TEST_F(Backend, WholeTexelCopiesKeepToTheRegionAndTheFrame) {
    // Columns: 2 clear, 2 half-transparent white, 4 opaque; right half of the texture green.
    Image img(16, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            img.Set(x, y,
                    x >= 8  ? Color32{0, 255, 0, 255}
                    : x < 2 ? Color32{}
                    : x < 4 ? Color32{255, 255, 255, 128}
                            : Color32{255, 0, 0, 255});
    auto tex = Texture::Create(std::move(img));
    b->BeginFrame(Color::Black());
    // The left half at 1:1, its first column at x = 10.
    b->DrawTexture(*tex, {0, 0, 8, 4}, {{14, 50}, {8, 4}}, Color::White());
    // The quad covers x from 10 to 18, one pixel for each texel, so x = 11 shows clear column 1, x
    // = 12 half-white column 2 and x = 15 red column 5. x = 18 is the first pixel past the quad.
    EXPECT_EQ(Px(11, 50), (Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Near(Px(12, 50), {128, 128, 128, 255}, 2));
    EXPECT_EQ(Px(15, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Px(18, 50), (Color32{0, 0, 0, 255})); // the green half is outside the region
    // Half off the left edge of the frame, and a region that starts inside the texture.
    b->DrawTexture(*tex, {6, 0, 4, 4}, {{0, 30}, {4, 4}}, Color::White());
    // The quad spans x from -2 to 2 and its first two columns are cut off. Pixel 0 therefore shows
    // column 6 + 2 = 8, the first green one; a copy that restarted at the region's edge would show
    // red.
    EXPECT_EQ(Px(0, 30), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Px(2, 30), (Color32{0, 0, 0, 255}));
}

// The two triangles share the diagonal from (10, 10) to (90, 90). A pixel there drawn by both
// would have two half-white layers and read about 191 instead of 128.
TEST_F(Backend, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    b->BeginFrame(Color::Black());
    Color half(1, 1, 1, 0.5f);
    Vertex v[4] = {
        {{10, 10}, half, {}}, {{90, 10}, half, {}}, {{90, 90}, half, {}}, {{10, 90}, half, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    b->DrawGeometry(nullptr, v, idx);
    // Every pixel of the square, the diagonal included, got exactly one half-white layer.
    for (int k = 12; k < 88; k += 7)
        EXPECT_TRUE(Near(Px(k, k), {128, 128, 128, 255}, 2)) << k;
    EXPECT_TRUE(Near(Px(50, 20), {128, 128, 128, 255}, 2));
    EXPECT_EQ(Px(5, 5), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(b->Stats().triangles, 2);
}

TEST_F(Backend, GeometryInterpolatesColoursAndTextures) {
    b->BeginFrame(Color::Black());
    Vertex v[3] = {{{0, 0}, Color(1, 0, 0), {}},
                   {{100, 0}, Color(0, 0, 1), {}},
                   {{0, 100}, Color(1, 0, 0), {}}};
    b->DrawGeometry(nullptr, v);
    EXPECT_GT(Px(5, 5).r, 240);
    EXPECT_GT(Px(90, 3).b, 200);
    auto tex = Halves({255, 255, 255, 255}, {0, 0, 0, 0});
    b->BeginFrame(Color::RGBA8(0, 0, 255));
    // Texture coordinates run downwards while the frame's y runs upwards, so the bottom corners
    // carry v = 1.
    Vertex q[4] = {{{0, 0}, Color::White(), {0, 1}},
                   {{100, 0}, Color::White(), {1, 1}},
                   {{100, 100}, Color::White(), {1, 0}},
                   {{0, 100}, Color::White(), {0, 0}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    b->DrawGeometry(tex.get(), q, idx);
    EXPECT_EQ(Px(20, 50), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Px(80, 50), (Color32{0, 0, 255, 255})); // transparent half
}

TEST_F(Backend, NearestFilterKeepsHardTexelEdges) {
    auto tex = Halves({255, 255, 255, 255}, {0, 0, 0, 255});
    b->BeginFrame(Color::Black());
    b->DrawTexture(*tex, {0, 0, 8, 8}, {{50, 50}, {100, 100}}, Color::White());
    // Has to be read before the second draw paints over the same area.
    uint8_t soft = Px(49, 50).r; // linear: a ramp across the middle
    tex->SetFilter(FilterMode::Nearest);
    b->DrawTexture(*tex, {0, 0, 8, 8}, {{50, 50}, {100, 100}}, Color::White());
    EXPECT_GT(soft, 0);
    EXPECT_LT(soft, 255);
    // Eight texels over 100 pixels are 12.5 pixels each, so the border between the halves falls at
    // x = 50. Pixel centre 49.5 lies in texel 3 and 50.5 in texel 4, which gives pure white next
    // to pure black.
    EXPECT_EQ(Px(49, 50).r, 255);
    EXPECT_EQ(Px(50, 50).r, 0);
}

// A zero side and an oversized one both yield a null backend, so callers have to check the result.
TEST_F(Backend, OffscreenSizesOutOfRangeAreRefused) {
    EXPECT_EQ(RenderBackend::CreateOffscreen(0, 10), nullptr);
    EXPECT_EQ(RenderBackend::CreateOffscreen(10, 100000), nullptr);
}

} // namespace

#include "engine/render/ParticleEmitter.h"
#include "engine/render/Text.h"

namespace {

// Values far outside any sensible range must neither crash nor hit undefined conversions.
TEST_F(Backend, AbsurdCoordinatesAreSkippedSafely) {
    auto tex = Texture::Create(Image(4, 4, {255, 255, 255, 255}));
    const float nan = std::nanf(""), inf = INFINITY;
    b->BeginFrame(Color::Black());
    for (ScreenQuad q : {ScreenQuad{{nan, 10}, {10, 10}}, ScreenQuad{{1e30f, 1e30f}, {10, 10}},
                         ScreenQuad{{50, 50}, {inf, 10}}, ScreenQuad{{50, 50}, {1e-9f, 1e9f}},
                         ScreenQuad{{50, 50}, {1e12f, 1e12f}, 33}})
        b->DrawTexture(*tex, {0, 0, 4, 4}, q, Color::White());
    Vertex far[3] = {{{-1e30f, 0}, Color::White(), {}},
                     {{1e30f, 1}, Color::White(), {}},
                     {{0, 1e30f}, Color(nan, 0, 0, 1), {nan, nan}}};
    b->DrawGeometry(tex.get(), far);
    b->DrawGeometry(nullptr, far);
    // Runs from -1e30 to 1e30 on both axes. Unlike the quads above it has a meaningful result, the
    // whole frame, so it must be cut to the frame and not dropped.
    b->FillRect({-1e30f, -1e30f, 2e30f, 2e30f}, Color(0, 1, 0));
    b->SetClip(Rect{nan, 0, 1e30f, inf});
    b->FillRect({0, 0, 10, 10}, Color::White());
    // Lifts the clip, so the odd rectangle does not stay in force.
    b->SetClip(std::nullopt);
    EXPECT_EQ(Px(50, 50).g, 255); // the huge rectangle filled the frame; the rest was skipped
}

TEST(RobustInputs, HugeTextSizesAndRatesAreBroughtIntoRange) {
    TextStyle style;
    style.size = 1000000;
    style.outline = 1 << 30;
    style.lineSpacing = std::nanf("");
    Vec2 size = TextRenderer::Measure("big", style);
    EXPECT_GT(size.x, 0);
    EXPECT_LT(size.y, 2000);
    Engine engine{EngineConfig{}};
    auto& e = SceneObject::Create("sparks").AddComponent<ParticleEmitter>();
    // At 1/60 s a step this asks for about 1.7e10 particles, more than a 32-bit integer holds, so
    // the count must be limited before it is converted. The emitter ends exactly at its cap of 50.
    e.emissionRate = 1e12f;
    e.maxParticles = 50;
    e.Play();
    for (int i = 0; i < 3; ++i)
        e.Simulate(1.f / 60);
    EXPECT_EQ(e.ParticleCount(), 50);
}

} // namespace
