// The software face lets copies go on the first ask of a frame, without waiting for a sweep: a
// scene change must not hold the old scene's copies beside the new one's.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareTextures.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace engine::software;

namespace {

std::shared_ptr<Texture> Plain(int w, int h) {
    return Texture::Create(Image(w, h, {90, 140, 200, 255}));
}

ResampleKey KeyOf(const Texture& texture) {
    ResampleKey key;
    key.id = texture.Id();
    key.version = texture.Version();
    return key;
}

// A resampled copy of `texture` made in frames `frame` and `frame + 1`.
void MakeCopy(TextureCache& cache, const Texture& texture, RenderStats& stats, int64_t frame) {
    bool fresh = false;
    for (int64_t f : {frame, frame + 1}) {
        stats.frames = f;
        ASSERT_NE(cache.Prepare(texture, stats), nullptr);
        cache.Resampled(KeyOf(texture), 20, 20, f, fresh);
    }
    ASSERT_TRUE(fresh) << "the second frame makes the copy";
}

TEST(TextureCacheTidy, CopiesGoOnTheNextFramesFirstAskWithoutASweep) {
    enum class Ask { Prepare, Tinted, Resampled };
    struct Case {
        std::string name;
        Ask ask;
        bool textureGone;   // the texture is released, else the copy just stays unused
        int64_t nextFrame;  // the frame of the next ask, after the copy's last use at frame 2
        size_t copiesAfter; // resampled copies left
    };
    const int64_t idle = TextureCache::kCopyIdleFrames;
    const std::vector<Case> cases = {
        {"gone, next frame, drawing", Ask::Prepare, true, 3, 0},
        {"gone, next frame, tinting", Ask::Tinted, true, 3, 0},
        {"gone, next frame, resampling", Ask::Resampled, true, 3, 0},
        {"kept, used a second ago", Ask::Prepare, false, 2 + idle, 1},
        {"kept, unused for over a second", Ask::Prepare, false, 3 + idle, 0},
        {"kept, unused for over a second, resampling", Ask::Resampled, false, 3 + idle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache cache;
        RenderStats stats;
        auto texture = Plain(30, 30);
        auto other = Plain(6, 6);
        MakeCopy(cache, *texture, stats, 1);
        ASSERT_EQ(cache.ResampledEntries(), 1u);
        ASSERT_EQ(cache.ResampledTexels(), 400u);
        if (c.textureGone) texture.reset();
        stats.frames = c.nextFrame;
        const Surface* plain = cache.Prepare(*other, stats);
        ASSERT_NE(plain, nullptr);
        bool fresh = false;
        if (c.ask == Ask::Tinted)
            cache.Tinted(*other, *plain, Tint(Color{1, 0.5f, 1, 1}), c.nextFrame + 1);
        if (c.ask == Ask::Resampled) cache.Resampled(KeyOf(*other), 4, 4, c.nextFrame + 1, fresh);
        if (c.ask == Ask::Prepare) {
            EXPECT_EQ(stats.liveTextures, c.textureGone ? 1 : 2);
        }
        // The other texture's own sighting, if any, holds no texels yet.
        EXPECT_EQ(cache.ResampledTexels(), c.copiesAfter * 400u);
    }
}

// A texture drawn again after its copies went gets them made again, with the same pixels.
TEST(TextureCacheTidy, ACopyThatWentIsMadeAgainTheSame) {
    TextureCache cache;
    RenderStats stats;
    Image img(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            img.Set(x, y, {static_cast<uint8_t>(x * 15), static_cast<uint8_t>(y * 20), 77, 255});
    auto texture = Texture::Create(img);
    const std::vector<uint32_t> first = cache.Prepare(*texture, stats)->pixels;
    const Tint tint(Color{0.5f, 0.8f, 1, 1});
    const Surface* tinted = nullptr;
    for (int64_t f = 1; f <= 2; ++f) {
        stats.frames = f;
        tinted = cache.Tinted(*texture, *cache.Prepare(*texture, stats), tint, f);
    }
    ASSERT_NE(tinted, nullptr);
    const std::vector<uint32_t> tintedBefore = tinted->pixels;
    // Drawn plain only, for longer than a copy waits: the tinted copy goes and comes back.
    for (int64_t f = 3; f <= 4 + TextureCache::kCopyIdleFrames; ++f) {
        stats.frames = f;
        cache.Prepare(*texture, stats);
    }
    const int64_t f = stats.frames + 1;
    stats.frames = f;
    const Surface& plain = *cache.Prepare(*texture, stats);
    EXPECT_EQ(plain.pixels, first);
    EXPECT_EQ(cache.Tinted(*texture, plain, tint, f), nullptr) << "a new sighting";
    stats.frames = f + 1;
    const Surface* again = cache.Tinted(*texture, *cache.Prepare(*texture, stats), tint, f + 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixels, tintedBefore);
}

// A texture that could not lend its pixels pays for its copy twice, so an idle copy of it goes
// after a second; one that lent them keeps its copy for the full idle time.
TEST(TextureCacheTidy, AnIdleCopyGoesSoonerWhenTheTextureCouldNotLend) {
    Image faint(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            faint.Set(x, y,
                      {static_cast<uint8_t>(x * 13 + 1), static_cast<uint8_t>(y * 7 + 3),
                       static_cast<uint8_t>(x * y + 5), static_cast<uint8_t>(1 + (x + y) % 9)});
    struct Case {
        std::string name;
        Image image;
        bool lends;
        int64_t idleFrames; // frames since it was last drawn
        bool kept;
    };
    const int64_t second = TextureCache::kCopyIdleFrames;
    const std::vector<Case> cases = {
        {"not lent, a second", faint, false, second, true},
        {"not lent, over a second", faint, false, second + 1, false},
        {"lent, over a second", Image(16, 16, {10, 20, 30, 255}), true, second + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache cache;
        RenderStats stats;
        auto texture = Texture::Create(c.image);
        auto busy = Plain(4, 4);
        const std::vector<uint32_t> copy = cache.Prepare(*texture, stats)->pixels;
        ASSERT_EQ(texture->IsLent(), c.lends);
        for (int64_t f = 1; f <= c.idleFrames; ++f) {
            stats.frames = f;
            cache.Prepare(*busy, stats);
        }
        EXPECT_EQ(stats.liveTextures, c.kept ? 2 : 1);
        EXPECT_EQ(texture->Pixels().Pixels(), c.image.Pixels());
        // Drawn again in that same frame: the copy is still there, or made again the same.
        const int64_t uploads = stats.uploads;
        EXPECT_EQ(cache.Prepare(*texture, stats)->pixels, copy);
        EXPECT_EQ(stats.uploads, uploads + (c.kept ? 0 : 1));
    }
}

} // namespace

// Copies are made for draws that hold from one frame to the next. A fade asks for a new tint (a
// new resampled copy's key) every frame, and a later fade for the same ones again: copying then
// would cost a full pass for a single frame.
TEST(TextureCacheTidy, OnlyADrawAskedForInTheFrameBeforeGetsACopy) {
    struct Case {
        std::string name;
        std::vector<int64_t> frames; // the frames the same draw is asked for
        bool copied;                 // a copy is served on the last of them
    };
    const std::vector<Case> cases = {
        {"two frames running", {1, 2}, true},
        {"twice in one frame, then the next", {1, 1, 2}, true},
        {"a frame apart", {1, 3}, false},
        {"again in a later fade", {1, 20}, false},
        {"a later fade, then held", {1, 20, 21}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache cache;
        RenderStats stats;
        auto texture = Plain(8, 8);
        const Tint tint(Color{1, 1, 1, 0.4f});
        const Surface* tinted = nullptr;
        Surface* resampled = nullptr;
        for (int64_t f : c.frames) {
            stats.frames = f;
            const Surface& plain = *cache.Prepare(*texture, stats);
            tinted = cache.Tinted(*texture, plain, tint, f);
            bool fresh = false;
            resampled = cache.Resampled(KeyOf(*texture), 4, 4, f, fresh);
        }
        EXPECT_EQ(tinted != nullptr, c.copied);
        EXPECT_EQ(resampled != nullptr, c.copied);
    }
}
