// The raster's fast paths against its plain ones: row blends against the per-pixel rule,
// quads drawn into a box and blended later against quads drawn in place, repeated draws that
// come from the backend's copies against the first, direct draw; and the copies' bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/SoftwareTextures.h"

using namespace engine;
using namespace engine::software;

namespace {

// A small deterministic generator (the tests need no seeding).
struct Bits {
    // The state must start non-zero: the shifts and xors in Next() would keep a zero state at zero
    // for good. With a fixed start, each new Bits gives the same sequence.
    uint32_t s = 12345;
    uint32_t Next() {
        // The comma operator runs these left to right, so each shift works on the result of the
        // one before.
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return s;
    }
    // A premultiplied pixel, clear and opaque ones included.
    uint32_t Pixel() {
        // A quarter of the picks are clear and a quarter opaque; the remaining half take any
        // alpha, which may again be 0 or 255.
        uint32_t pick = Next() % 4;
        uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : Next() % 256;
        // Premultiplied colour may not exceed its alpha, so a channel is drawn from 0 to a. For a
        // = 255 the divisor is 256.
        auto ch = [&] { return a == 0 ? 0 : Next() % (a + 1); };
        // Separate declarators are evaluated in order, so r, g and b take their numbers in a fixed
        // sequence. Calls placed directly among Pack's arguments would have no set order.
        uint32_t r = ch(), g = ch(), b = ch();
        return Pack(a, r, g, b);
    }
};

// A texture of soft colours and edges, so resampling mixes neighbours everywhere.
std::shared_ptr<Texture> Soft(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto v = [](int k) { return static_cast<uint8_t>(k & 0xFF); };
            // The channels wrap at 256, which makes hard steps among the smooth ramps. Columns 0
            // and 1 are fully clear; elsewhere alpha starts at 90, and at x = 4, y = 6 it is 90 +
            // 168 = 258, which wraps to 2.
            img.Set(x, y, {v(x * 37), v(y * 53), v((x + y) * 11), v(x < 2 ? 0 : 90 + x * y * 7)});
        }
    return Texture::Create(std::move(img));
}

// Both halves work out the expected row with Over, one pixel at a time, on a copy of the same
// destination, then ask for exact equality: a rounding difference of one in a channel fails.
TEST(RasterRows, BlendAndFillFollowThePixelRule) {
    Bits bits;
    // The lengths take in an empty row, rows shorter than four, exact multiples of four and rows
    // with one pixel left over, so a path that works in groups has its tail tested too.
    for (int n : {0, 1, 3, 4, 5, 8, 17}) {
        std::vector<uint32_t> src(n), dst(n), want(n);
        for (int i = 0; i < n; ++i)
            src[i] = bits.Pixel(), dst[i] = want[i] = bits.Pixel();
        for (int i = 0; i < n; ++i)
            Over(want[i], src[i]);
        BlendRow(dst.data(), src.data(), n);
        EXPECT_EQ(dst, want) << n << " pixels";
    }
    for (uint32_t a : {0u, 1u, 127u, 128u, 200u, 254u, 255u}) {
        // No channel is above a, so the colour is validly premultiplied: a = 200 gives 100, 200
        // and 66. At a = 0 the whole colour is zero and the row must come out unchanged.
        const uint32_t c = Pack(a, a / 2, a, a / 3);
        // Eleven is no multiple of four or eight, so some pixels are left over after whole groups.
        std::vector<uint32_t> dst(11), want(11);
        for (size_t i = 0; i < dst.size(); ++i)
            dst[i] = want[i] = bits.Pixel();
        for (uint32_t& p : want)
            Over(p, c);
        FillRow(dst.data(), static_cast<int>(dst.size()), c);
        EXPECT_EQ(dst, want) << "alpha " << a;
    }
}

// A frame of noise, 64 x 48.
std::vector<uint32_t> Noise() {
    // A new generator on each call makes every Noise() frame identical. The quad test counts on
    // this when it calls Noise() again to get the untouched background.
    Bits bits;
    std::vector<uint32_t> f(64 * 48);
    for (uint32_t& p : f)
        p = bits.Pixel();
    return f;
}

// One plan is run twice over equal backgrounds: straight into the frame, and into a clear box that
// is then blended at the plan's position. The two frames must match bit for bit.
TEST(RasterQuads, DrawnIntoABoxAndBlendedLaterGiveTheSamePixels) {
    auto texture = Soft(9, 7);
    Surface s;
    s.width = 9, s.height = 7;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            Color32 c = texture->Pixels().At(x, y);
            // Premultiplies with truncating division: red 74 at alpha 90 gives 6660 / 255 = 26.
            // Both routes read this one surface, so its rounding cannot make them differ. Pixels
            // are appended row by row, as the width of 9 requires.
            s.pixels.push_back(Pack(c.a, c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255));
        }
    struct Case {
        const char* what;
        ScreenQuad quad;
        RectInt region;
        Color tint;
        bool nearest;
        // The default clip is the whole 64 x 48 frame, so only the clipped case has to give its
        // own.
        ClipBox clip = {0, 0, 64, 48};
    };
    // A quad is given by centre and size, then an optional angle and two flip flags. The one off
    // the edge is 30 x 20 around (3.5, 44), so even before its turn it reaches x = -11.5 and y =
    // 54, outside the frame on two sides.
    const Case cases[] = {
        {"scaled up", {{30.3f, 20.7f}, {27, 21}}, {0, 0, 9, 7}, Color::White(), false},
        {"scaled down", {{20.5f, 30}, {6.2f, 4.9f}}, {0, 0, 9, 7}, Color::White(), false},
        {"part of the texture", {{33, 24}, {40, 30}}, {2, 1, 5, 4}, Color::White(), false},
        {"nearest", {{31.6f, 22}, {36, 28}}, {0, 0, 9, 7}, Color::White(), true},
        {"tinted", {{32, 25}, {30, 20}}, {0, 0, 9, 7}, Color(1, 0.5f, 0.2f, 0.7f), false},
        {"flipped", {{28, 21}, {-25, 20}, 0, false, true}, {0, 0, 9, 7}, Color::White(), false},
        {"turned", {{32, 24}, {30, 20}, 33}, {0, 0, 9, 7}, Color(0.8f, 1, 1, 1), false},
        {"half turn", {{32, 24}, {27, 18}, 180}, {0, 0, 9, 7}, Color::White(), false},
        {"clipped",
         {{30.3f, 20.7f}, {27, 21}},
         {0, 0, 9, 7},
         Color::White(),
         false,
         {25, 13, 37, 29}},
        {"off the edge", {{3.5f, 44}, {30, 20}, 12}, {0, 0, 9, 7}, Color::White(), false},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> direct = Noise(), boxed = direct;
        // The targets point into the vectors' storage, so neither vector may be resized while its
        // target is in use.
        Target a{direct.data(), 64, 48, c.clip};
        Target b{boxed.data(), 64, 48, c.clip};
        QuadPlan plan;
        // The box takes its size from this plan, so a failed plan must end the test here. It is
        // made for target a and may be reused for b because both have the same size and clip.
        ASSERT_TRUE(PlanQuad(a, c.region, c.quad, c.nearest, plan)) << c.what;
        RunQuad(a, s, c.region, plan, Tint(c.tint));
        Surface box;
        box.width = plan.Width(), box.height = plan.Height();
        // The box has to start fully clear: pixels the quad does not cover, such as the corners of
        // a turned one, then blend as nothing.
        box.pixels.assign(static_cast<size_t>(box.width) * box.height, 0);
        // The extra argument sends the result to the box, indexed from the box's own corner;
        // BlitSurface puts it back in place with bx0 and by0.
        RunQuad(b, s, c.region, plan, Tint(c.tint), box.pixels.data());
        BlitSurface(b, box, plan.bx0, plan.by0);
        EXPECT_EQ(direct, boxed) << c.what;
        // Two frames that were both left untouched would also be equal, so this checks that the
        // quad changed something.
        EXPECT_NE(direct, Noise()) << c.what << " drew nothing";
    }
}

// Frames of a 120 x 90 offscreen backend drawing `draw` each time.
template <class Draw> std::vector<Image> Frames(int count, Draw draw) {
    // One backend serves all the frames of a call, so copies made in an early frame can be used in
    // a later one. Each call to Frames starts with a new backend and none of them.
    auto backend = RenderBackend::CreateOffscreen(120, 90);
    // A patterned, partly clear backdrop gives the draw a different colour to blend with from
    // pixel to pixel, so an error in blending or placement shows.
    auto backdrop = Soft(120, 90);
    std::vector<Image> out;
    for (int i = 0; i < count; ++i) {
        backend->BeginFrame(Color::RGBA8(20, 30, 40));
        backend->DrawTexture(*backdrop, {0, 0, 120, 90}, {{60, 45}, {120, 90}});
        draw(*backend);
        out.push_back(*backend->ReadPixels());
    }
    return out;
}

// Frame 0 comes from a new backend and serves as the reference; the four frames after it must
// equal it exactly.
TEST(SoftwareBackendCopies, RepeatedDrawsLookLikeTheFirst) {
    auto tex = Soft(10, 8);
    Sprite sliced;
    sliced.texture = tex;
    sliced.region = {0, 0, 10, 8};
    // Borders of 3 on all sides leave a middle of 4 x 2 in the 10 x 8 region.
    sliced.border = {3, 3, 3, 3};
    struct Case {
        const char* what;
        ScreenQuad quad;
        Color tint;
        std::optional<Rect> clip;
        bool sliced = false;
    };
    // The quad partly off screen is 50 x 40 around (110, 10), so it spans x from 85 to 135 and y
    // from -10 to 30 on a 120 x 90 frame.
    const Case cases[] = {
        {"unscaled", {{40, 40}, {10, 8}}, Color::White(), std::nullopt},
        {"scaled", {{40.3f, 41.6f}, {33, 17}}, Color::White(), std::nullopt},
        {"scaled, translucent", {{40, 40}, {25, 30}}, Color(1, 1, 1, 0.6f), std::nullopt},
        {"tinted", {{60, 30}, {45, 20}}, Color(0.2f, 0.9f, 1, 0.8f), std::nullopt},
        {"tinted, unscaled", {{30, 60}, {10, 8}}, Color(0.9f, 0.4f, 0.3f, 0.7f), std::nullopt},
        {"tinted, turned", {{60, 45}, {40, 30}, 33}, Color(0.5f, 1, 0.6f, 1), std::nullopt},
        {"partly off screen", {{110, 10}, {50, 40}}, Color::White(), std::nullopt},
        {"clipped", {{50, 50}, {60, 50}}, Color::White(), Rect{30, 30, 40, 35}},
        {"turned", {{60, 45}, {40, 30}, 21}, Color::White(), std::nullopt},
        {"nine-slice", {{60, 45}, {70, 41}}, Color(1, 1, 1, 0.7f), std::nullopt, true},
    };
    for (const Case& c : cases) {
        auto frames = Frames(5, [&](RenderBackend& b) {
            // The clip is set after the backdrop is drawn, so it limits the case's own draws. The
            // comparison needs BeginFrame to lift it again; otherwise the backdrop of later frames
            // would be cut down and differ from frame 0.
            b.SetClip(c.clip);
            if (c.sliced)
                DrawSliced(b, sliced, c.quad, c.tint, 1.5f);
            else
                b.DrawTexture(*tex, {0, 0, 10, 8}, c.quad, c.tint);
            // The same draw twice in a frame, over itself.
            b.DrawTexture(*tex, {0, 0, 10, 8}, c.quad, c.tint);
        });
        // Copies (tinted from the second frame, resampled from the second) take over as the
        // frames go: every frame must be the same whichever way it was drawn.
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].Pixels(), frames[0].Pixels()) << c.what << ", frame " << i;
    }
}

// A fade: the same scaled draw with a new alpha every frame never gets a tinted copy; its
// resampled copy leaves the tint out and applies it while blending, with the pixels of drawing
// each frame directly.
TEST(SoftwareBackendCopies, AFadingScaledDrawLooksAsIfDrawnDirectly) {
    auto tex = Soft(10, 8);
    const ScreenQuad quads[] = {{{40.3f, 41.6f}, {33, 17}}, {{60, 45}, {40, 30}, 21}};
    for (const ScreenQuad& quad : quads) {
        // Alpha climbs from 0.25 at frame 0 to 0.75 at frame 5, so no two frames share a tint.
        auto alpha = [](int i) { return Color(1, 0.8f, 0.9f, 0.25f + 0.1f * i); };
        // Frames calls the lambda once per frame, so this counter, captured by reference, follows
        // the frame number.
        int i = 0;
        auto fading = Frames(6, [&](RenderBackend& b) {
            b.DrawTexture(*tex, {0, 0, 10, 8}, quad, alpha(i));
            ++i;
        });
        for (int k = 0; k < 6; ++k) {
            // A new backend that draws a single frame has no earlier frame to take a copy from,
            // which makes it the reference for alpha(k).
            auto direct = Frames(1, [&](RenderBackend& b) {
                b.DrawTexture(*tex, {0, 0, 10, 8}, quad, alpha(k));
            });
            EXPECT_EQ(fading[k].Pixels(), direct[0].Pixels()) << "frame " << k;
        }
    }
}

TEST(SoftwareBackendCopies, TintsThatOnceSharedAKeyStayApart) {
    // These two tints' factors (black at 252/256, and 253, 5, 253 at 253/256) packed to the
    // same 32-bit number.
    const Color black(0, 0, 0, 252 / 256.f), pink(1, 5 / 253.f, 1, 253 / 256.f);
    auto white = Texture::Create(Image(4, 4, {255, 255, 255, 255}));
    auto backend = RenderBackend::CreateOffscreen(20, 20);
    // Black comes first and twice, so its tinted copy can exist before pink is seen. If the keys
    // clashed, pink would be handed the black copy.
    for (Color tint : {black, black, pink, pink, pink}) {
        backend->BeginFrame(Color::RGBA8(0, 0, 0));
        backend->DrawTexture(*white, {0, 0, 4, 4}, {{10, 10}, {4, 4}}, tint);
    }
    // Only the last frame is read. White under the pink tint over black gives red and blue near
    // 253, while a black copy would give 0, so 240 separates the two clearly.
    Color32 p = backend->ReadPixels()->At(10, 10);
    EXPECT_GT(p.r, 240);
    EXPECT_GT(p.b, 240);
}

// Touch finds or adds a key, makes it the most recent and reports through isNew whether it had to
// be added. The test reads evictions from that flag, so each check also changes the order for the
// next one.
TEST(SurfaceLruTest, KeepsToItsBoundsDroppingTheLeastRecentlyUsed) {
    struct Hash {
        size_t operator()(int k) const { return static_cast<size_t>(k); }
    };
    // At most 3 entries and 100 texels; either limit alone can push entries out.
    SurfaceLru<int, Hash> lru(3, 100);
    bool isNew = false;
    for (int k : {1, 2, 3})
        lru.Touch(k, isNew);
    lru.Touch(1, isNew); // 1 is now the most recent: 2 goes first
    EXPECT_FALSE(isNew);
    lru.Touch(4, isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(lru.Size(), 3u);
    lru.Touch(2, isNew);
    EXPECT_TRUE(isNew) << "2 should have been dropped";
    // Texels: 60 + 60 does not fit in 100, so the older copy goes.
    ASSERT_TRUE(lru.Allocate(lru.Touch(2, isNew), 6, 10));
    // Key 2 already holds 6 x 10 = 60 texels, and another 60 would make 120, so 2 gives way and 60
    // remain.
    ASSERT_TRUE(lru.Allocate(lru.Touch(1, isNew), 6, 10));
    EXPECT_EQ(lru.Texels(), 60u);
    // Key 2 is new again, so its whole entry went, not just its pixels.
    lru.Touch(2, isNew);
    EXPECT_TRUE(isNew);
    // 20 x 20 is 400 texels against a budget of 100: dropping every other copy would not make
    // room, so the request is refused.
    EXPECT_FALSE(lru.Allocate(lru.Touch(5, isNew), 20, 20)) << "larger than the whole budget";
    lru.EraseIf([](const auto&) { return true; });
    EXPECT_EQ(lru.Size(), 0u);
    EXPECT_EQ(lru.Texels(), 0u);
}

// A texture kept but not drawn for ten seconds costs its pixels once: the premultiplied copy
// goes, and comes back the same when the texture is drawn again.
TEST(TextureCacheTest, AnIdleTexturesCopyIsDroppedAndMadeAgainTheSame) {
    TextureCache cache;
    RenderStats stats;
    auto idle = Soft(8, 8);
    auto busy = Soft(4, 4);
    // This has to be a copy of the pixels, because the surface behind the pointer is dropped later
    // in the test.
    const std::vector<uint32_t> before = cache.Prepare(*idle, stats)->pixels;
    // Only the busy texture is prepared in the loop, so the idle one's last use falls more than
    // kIdleFrames behind by the end.
    for (int64_t frame = 1; frame <= TextureCache::kIdleFrames + 1; ++frame) {
        stats.frames = frame;
        cache.Prepare(*busy, stats);
    }
    // Sweep judges idleness by stats.frames, which the loop leaves at kIdleFrames + 1.
    cache.Sweep(stats);
    EXPECT_EQ(stats.liveTextures, 1) << "only the texture drawn lately keeps its copy";
    // The earlier uploads are already counted here, so the check below sees only the one that
    // brings the idle copy back.
    const int64_t uploads = stats.uploads;
    const Surface* again = cache.Prepare(*idle, stats);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(stats.uploads, uploads + 1);
    EXPECT_EQ(again->pixels, before);
}

TEST(TextureCacheTest, ResampledCopiesAreMadeOnTheSecondFrameBoundedAndFreedWithTheTexture) {
    TextureCache cache;
    RenderStats stats;
    auto tex = Soft(8, 8);
    ASSERT_NE(cache.Prepare(*tex, stats), nullptr);
    // Id and version tie a copy to one state of one texture. The quad fields changed further down
    // make keys for different draws of it.
    ResampleKey key;
    key.id = tex->Id();
    key.version = tex->Version();
    bool fresh = false;
    EXPECT_EQ(cache.Resampled(key, 30, 30, 1, fresh), nullptr) << "first sighting";
    EXPECT_EQ(cache.Resampled(key, 30, 30, 1, fresh), nullptr) << "again in the same frame";
    // The fourth argument is the frame number. A key seen in frame 1 gets its copy in frame 2; a
    // second request within frame 1 did not count.
    Surface* copy = cache.Resampled(key, 30, 30, 2, fresh);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(copy->pixels.size(), 900u);
    // The same pointer comes back with fresh now false: the flag is true only for the call that
    // made the copy.
    EXPECT_EQ(cache.Resampled(key, 30, 30, 3, fresh), copy);
    EXPECT_FALSE(fresh);
    // Many big copies: the budget holds, and the one in use now survives.
    for (int i = 0; i < 40; ++i) {
        // Each round is a new key, requested in frames 10 and 11 because one frame alone makes no
        // copy. A copy is 250,000 texels, so the forty would come to 10 million if all were kept.
        key.quad[0] = static_cast<uint32_t>(i + 1);
        cache.Resampled(key, 500, 500, 10, fresh);
        cache.Resampled(key, 500, 500, 11, fresh);
        EXPECT_LE(cache.ResampledTexels(), TextureCache::kResampledTexels);
    }
    // The key still has the values of the last round, so this asks for the newest copy and must
    // get it without a remake.
    EXPECT_NE(cache.Resampled(key, 500, 500, 12, fresh), nullptr);
    EXPECT_FALSE(fresh);
    // These 3000 keys are seen in one frame only and so get no copy, yet they take up entries. The
    // entry limit must hold for them too.
    for (int i = 0; i < 3000; ++i) {
        key.quad[1] = static_cast<uint32_t>(i + 1);
        cache.Resampled(key, 1, 1, 13, fresh);
    }
    EXPECT_LE(cache.ResampledEntries(), TextureCache::kResampledEntries);
    // This releases the test's reference, and the checks below need the cache to hold none of its
    // own. Frame 14 directly follows the last request at 13, so the copies go because the texture
    // is gone, not for being idle.
    tex.reset();
    stats.frames = 14;
    cache.Sweep(stats);
    EXPECT_EQ(cache.ResampledEntries(), 0u);
    EXPECT_EQ(cache.ResampledTexels(), 0u);
    EXPECT_EQ(stats.liveTextures, 0);
}

} // namespace

namespace {

// Each case is drawn twice. In the second run a fully clear texture is drawn first, which changes
// no pixel but means the backdrop is no longer the first draw of the frame. Both runs must give
// the same picture.
TEST(SoftwareBackendClear, AnOpaqueFirstCopyLeavesTheClearColourWhereItDoesNotReach) {
    Image img(50, 40);
    // Every pixel is opaque, and the ramps stay within a byte: 49 x 5 = 245 and 39 x 6 = 234.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            img.Set(x, y, {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 6), 200, 255});
    auto backdrop = Texture::Create(std::move(img));
    auto clear = Texture::Create(Image(2, 2, {0, 0, 0, 0}));
    struct Case {
        const char* what;
        ScreenQuad quad;
        std::optional<Rect> clip;
    };
    // The shifted quad moves by 3.5 and -2.75 pixels, so strips along two edges keep the clear
    // colour; the scaled one, at 60 x 45, overhangs all four.
    const Case cases[] = {
        {"the whole frame", {{25, 20}, {50, 40}}, std::nullopt},
        {"shifted", {{28.5f, 17.25f}, {50, 40}}, std::nullopt},
        {"smaller", {{20, 20}, {30, 24}}, std::nullopt},
        {"mirrored", {{25, 20}, {50, 40}, 0, true, false}, std::nullopt},
        {"clipped", {{25, 20}, {50, 40}}, Rect{10, 5, 20, 25}},
        {"scaled", {{25, 20}, {60, 45}}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto draw = [&](bool settleFirst) {
            auto b = RenderBackend::CreateOffscreen(50, 40);
            b->BeginFrame(Color::RGBA8(30, 200, 90));
            b->SetClip(c.clip);
            if (settleFirst) b->DrawTexture(*clear, {0, 0, 2, 2}, {{25, 20}, {50, 40}});
            b->DrawTexture(*backdrop, {0, 0, 50, 40}, c.quad);
            b->SetClip(std::nullopt);
            // A translucent square over the corner also tests blending on top of the result. In
            // the smaller case the backdrop starts at (5, 8), so part of the square lies on the
            // clear colour alone.
            b->FillRect({0, 0, 10, 10}, Color(1, 0, 0, 0.5f));
            return *b->ReadPixels();
        };
        EXPECT_EQ(draw(false).Pixels(), draw(true).Pixels()) << c.what;
    }
    // A later clear (another camera's) still wins over what was copied before it.
    auto b = RenderBackend::CreateOffscreen(50, 40);
    b->BeginFrame(Color::Black());
    b->DrawTexture(*backdrop, {0, 0, 50, 40}, {{25, 20}, {50, 40}});
    // The backdrop covers the whole frame with blue 200, so reading blue 3 at (7, 7) shows that
    // the clear replaced it.
    b->Clear(Color::RGBA8(1, 2, 3));
    EXPECT_EQ(b->ReadPixels()->At(7, 7), (Color32{1, 2, 3, 255}));
}

} // namespace
