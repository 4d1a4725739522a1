// A texture that lends its pixels to the software face's premultiplied copy keeps no copy of its
// own, and gets back exactly the pixels it had whenever they are read or the copy goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareTextures.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::software;

namespace {

Image Make(int w, int h, const std::function<Color32(int, int)>& at) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y, at(x, y));
    return img;
}

struct LendCase {
    std::string name;
    Image image;
    bool lends; // the copy gives the pixels back well enough to be the only one
};

std::vector<LendCase> Cases() {
    auto u8 = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
    return {
        {"opaque photo",
         Make(23, 17,
              [&](int x, int y) {
                  return Color32{u8(x * 11), u8(y * 15), u8(x * y), 255};
              }),
         true},
        // A white shape: clear white outside, an anti-aliased edge of every alpha.
        {"white disc on clear white",
         Make(32, 32,
              [&](int x, int y) {
                  int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                  return Color32{255, 255, 255, u8(d < 100 ? 255 : d > 355 ? 0 : 355 - d)};
              }),
         true},
        // Clear pixels of two colours: the odd ones are kept aside.
        {"clear of two colours",
         Make(20, 20,
              [&](int x, int y) {
                  if (x == 3 && y == 4) return Color32{9, 8, 7, 0};
                  return x < 10 ? Color32{40, 50, 60, 255} : Color32{0, 0, 0, 0};
              }),
         true},
        // Dark colours at low alpha lose most of their colour when premultiplied.
        {"faint colours",
         Make(16, 16,
              [&](int x, int y) {
                  return Color32{u8(x * 13 + 1), u8(y * 7 + 3), u8(x * y + 5), u8(1 + (x + y) % 9)};
              }),
         false},
    };
}

TEST(TextureLend, PixelsReadAfterLendingAreTheOriginalOnes) {
    for (const LendCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto texture = Texture::Create(c.image, c.name);
        TextureCache cache;
        RenderStats stats;
        const Surface* copy = cache.Prepare(*texture, stats);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(texture->IsLent(), c.lends);
        EXPECT_EQ(texture->Width(), c.image.Width());
        EXPECT_EQ(texture->Height(), c.image.Height());
        const std::vector<uint32_t> premultiplied = copy->pixels;
        EXPECT_EQ(texture->Pixels().Pixels(), c.image.Pixels());
        EXPECT_FALSE(texture->IsLent()) << "reading takes the pixels back";
        // The next sweep lends them again; the copy itself never changed.
        stats.frames = 1;
        cache.Sweep(stats);
        EXPECT_EQ(texture->IsLent(), c.lends);
        EXPECT_EQ(cache.Prepare(*texture, stats)->pixels, premultiplied);
        EXPECT_EQ(texture->Pixels().Pixels(), c.image.Pixels());
    }
}

// However the copy goes (the cache ends, the copy sits idle, the texture changes), the texture
// has its own pixels again and nothing points at the copy any more.
TEST(TextureLend, TheTextureGetsItsPixelsBackWhenTheCopyGoes) {
    const Image opaque = Cases()[0].image;
    enum class End { CacheGone, Idle, FilterChanged, PixelsReplaced };
    for (End end : {End::CacheGone, End::Idle, End::FilterChanged, End::PixelsReplaced}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto texture = Texture::Create(opaque);
        auto other = Texture::Create(Image(4, 4, {1, 2, 3, 255}));
        Image expected = opaque;
        {
            auto cache = std::make_unique<TextureCache>();
            RenderStats stats;
            ASSERT_NE(cache->Prepare(*texture, stats), nullptr);
            ASSERT_TRUE(texture->IsLent());
            switch (end) {
            case End::CacheGone:
                cache.reset();
                break;
            case End::Idle:
                stats.frames = TextureCache::kIdleFrames + 1;
                cache->Prepare(*other, stats);
                cache->Sweep(stats);
                EXPECT_EQ(stats.liveTextures, 1);
                break;
            case End::FilterChanged: {
                texture->SetFilter(FilterMode::Nearest);
                const Surface* again = cache->Prepare(*texture, stats);
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(again->pixels.size(), opaque.Pixels().size());
                EXPECT_TRUE(texture->IsLent()) << "the new copy is lent to again";
                cache.reset();
                break;
            }
            case End::PixelsReplaced:
                expected = Image(5, 3, {200, 100, 50, 255});
                texture->SetPixels(expected);
                EXPECT_FALSE(texture->IsLent());
                EXPECT_EQ(texture->Width(), 5);
                cache->Prepare(*texture, stats);
                cache.reset();
                break;
            }
        }
        EXPECT_FALSE(texture->IsLent());
        EXPECT_EQ(texture->Pixels().Pixels(), expected.Pixels());
    }
}

// Two faces drawing one texture: it lends to one at a time and reads back the same either way.
TEST(TextureLend, TwoCachesShareOneTexture) {
    const Image white = Cases()[1].image;
    auto texture = Texture::Create(white);
    RenderStats stats;
    auto first = std::make_unique<TextureCache>();
    TextureCache second;
    const std::vector<uint32_t> a = first->Prepare(*texture, stats)->pixels;
    const std::vector<uint32_t> b = second.Prepare(*texture, stats)->pixels;
    EXPECT_EQ(a, b);
    EXPECT_TRUE(texture->IsLent());
    first.reset();
    EXPECT_EQ(texture->Pixels().Pixels(), white.Pixels());
    stats.frames = 1;
    second.Sweep(stats);
    EXPECT_TRUE(texture->IsLent());
    EXPECT_EQ(texture->Pixels().Pixels(), white.Pixels());
}

// A texture that goes while lent takes its copy's pixels with it at once; one that could not
// lend leaves its copy to the cache, and the cache drops either on its next frame.
TEST(TextureLend, AGoneTextureEmptiesTheCopyItLentTo) {
    for (const LendCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TextureCache cache;
        RenderStats stats;
        auto texture = Texture::Create(c.image);
        const Surface* copy = cache.Prepare(*texture, stats);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(texture->IsLent(), c.lends);
        const size_t texels = c.image.Pixels().size();
        texture.reset();
        EXPECT_EQ(copy->pixels.size(), c.lends ? 0 : texels);
        auto other = Texture::Create(Image(2, 2, {1, 2, 3, 255}));
        stats.frames = 1;
        ASSERT_NE(cache.Prepare(*other, stats), nullptr);
        EXPECT_EQ(stats.liveTextures, 1);
    }
}

} // namespace
