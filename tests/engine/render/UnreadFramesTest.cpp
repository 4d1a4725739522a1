// Frames nothing reads: the offscreen face takes them but leaves them undrawn, and the frames
// that are read come out exactly as if every frame had been drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// A gradient with soft edges, so scaling and blending both show in the pixels.
std::shared_ptr<Texture> Gradient(int size, uint8_t shift) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.Set(x, y,
                    {static_cast<uint8_t>(x * 255 / size + shift), static_cast<uint8_t>(y * 9),
                     static_cast<uint8_t>(200 - x * 3), static_cast<uint8_t>(x == 0 ? 0 : 255)});
    return Texture::Create(std::move(img));
}

// Frame `i` of a small scene that uses every cache of the face: a scaled draw repeated exactly
// (a resampled copy), a steady tint one to one (a tinted copy) and scaled, a fade, a turning quad,
// geometry, a fill under a clip, and a texture whose pixels change on frame 4 (an upload).
struct Scene {
    std::shared_ptr<Texture> card = Gradient(16, 0), icon = Gradient(8, 40);
    std::shared_ptr<Texture> changing = Gradient(8, 90);

    void Draw(RenderBackend& b, int i) {
        if (i == 4) changing->SetPixels(Image(8, 8, {30, 220, 60, 200}));
        b.BeginFrame(Color::RGBA8(20, 30, 40));
        b.DrawTexture(*card, {0, 0, 16, 16}, {{60, 60}, {90, 70}});
        b.DrawTexture(*icon, {0, 0, 8, 8}, {{30, 90}, {24, 24}}, Color(1, 0.5f, 0.25f, 0.8f));
        b.DrawTexture(*icon, {0, 0, 8, 8}, {{100, 100}, {8, 8}}, Color(0.3f, 1, 0.6f, 0.9f));
        b.DrawTexture(*icon, {0, 0, 8, 8}, {{90, 30}, {40, 30}},
                      Color(1, 1, 1, 0.1f + 0.08f * static_cast<float>(i)));
        b.DrawTexture(*changing, {0, 0, 8, 8}, {{64, 64}, {50, 20}, 12.5f * static_cast<float>(i)});
        const Vertex tri[3] = {{{5, 5}, Color(1, 0, 0, 0.6f), {}},
                               {{70 + static_cast<float>(i), 10}, Color(0, 1, 0, 0.6f), {}},
                               {{20, 80}, Color(0, 0, 1, 0.6f), {}}};
        b.DrawGeometry(nullptr, tri);
        b.SetClip(Rect{10, 10, 50, 40});
        b.FillRect({0, 0, 128, 128}, Color(1, 1, 1, 0.3f));
        b.SetClip(std::nullopt);
        b.Present();
    }
};

struct Pattern {
    const char* name;
    std::string reads; // per frame: R read, - unread
};

class UnreadFrames : public ::testing::TestWithParam<Pattern> {};

TEST_P(UnreadFrames, ReadFramesMatchAFaceThatDrewEveryFrame) {
    auto every = RenderBackend::CreateOffscreen(128, 128);
    auto some = RenderBackend::CreateOffscreen(128, 128);
    Scene a, b;
    LogCapture log;
    const std::string& reads = GetParam().reads;
    for (size_t i = 0; i < reads.size(); ++i) {
        const bool read = reads[i] == 'R';
        some->SetFramesRead(read);
        a.Draw(*every, static_cast<int>(i));
        b.Draw(*some, static_cast<int>(i));
        // The same calls reach the face, and the textures are prepared, drawn or not.
        EXPECT_EQ(some->Stats().quads, every->Stats().quads) << "frame " << i;
        EXPECT_EQ(some->Stats().triangles, every->Stats().triangles) << "frame " << i;
        EXPECT_EQ(some->Stats().uploads, every->Stats().uploads) << "frame " << i;
        EXPECT_EQ(some->FrameDrawn(), read) << "frame " << i;
        if (!read) continue;
        const auto want = every->ReadPixels(), got = some->ReadPixels();
        ASSERT_TRUE(want && got) << "frame " << i;
        EXPECT_TRUE(want->Pixels().size() == got->Pixels().size() &&
                    std::equal(want->Pixels().begin(), want->Pixels().end(), got->Pixels().begin()))
            << "frame " << i << " differs";
    }
    EXPECT_FALSE(log.Contains("", LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Patterns, UnreadFrames,
                         ::testing::Values(Pattern{"EveryFrameRead", "RRRRRRRR"},
                                           Pattern{"EveryOther", "-R-R-R-R"},
                                           Pattern{"LongGaps", "R----R---R"},
                                           Pattern{"FirstReadLate", "------RR"},
                                           Pattern{"ChangeUnseen", "RRRR-RR-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadFrame, ItsPixelsAreRefusedNotTheOnesLeftBefore) {
    auto b = RenderBackend::CreateOffscreen(32, 32);
    b->BeginFrame(Color::RGBA8(255, 0, 0));
    ASSERT_TRUE(b->ReadPixels());
    b->SetFramesRead(false);
    b->BeginFrame(Color::RGBA8(0, 0, 255));
    LogCapture log;
    EXPECT_FALSE(b->ReadPixels());
    EXPECT_TRUE(log.Contains("not drawn", LogLevel::Error));
    // Frames read again from now on: the one already begun still has nothing to give.
    b->SetFramesRead(true);
    EXPECT_FALSE(b->ReadPixels());
    EXPECT_FALSE(b->SaveFramePNG(
        (std::filesystem::temp_directory_path() / ("unread_" + std::to_string(::getpid()) + ".png"))
            .string()));
    b->BeginFrame(Color::RGBA8(0, 0, 255));
    const auto pixels = b->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->At(5, 5), (Color32{0, 0, 255, 255}));
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Seven frames of a render system in an engine of its own, with an overlay that draws
// something new each frame: whether each frame was drawn, and how often the overlay ran.
struct Seen {
    std::string drawn;
    int overlayCalls = 0;
    bool drawnOnPurpose = false;
};

Seen RunFrames(bool drawUnread, const std::filesystem::path& dir) {
    Engine engine{EngineConfig{}};
    RenderConfig config;
    config.screenWidth = 96, config.screenHeight = 160;
    config.screenshotEvery = 3;
    config.outDir = dir.string();
    config.drawUnreadFrames = drawUnread;
    auto& render = engine.AddSystem(std::make_unique<RenderSystem>(config));
    SceneObject::Create("cam").AddComponent<Camera>().backgroundColor = Color::RGBA8(40, 90, 10);
    Seen seen;
    render.AddOverlay(0, [&seen](RenderBackend& b) {
        ++seen.overlayCalls;
        b.FillRect({static_cast<float>(seen.overlayCalls * 7 % 80), 20, 16, 30},
                   Color(1, 0.8f, 0.2f, 0.7f));
    });
    for (int frame = 1; frame <= 7; ++frame) {
        engine.Step();
        seen.drawn += render.Backend().FrameDrawn() ? 'D' : '-';
    }
    // Drawing a frame on purpose draws it, whatever the frames around it.
    render.DrawFrame();
    seen.drawnOnPurpose = render.Backend().FrameDrawn();
    render.FlushScreenshots();
    return seen;
}

TEST(UnreadFrame, TheRenderSystemDrawsOnlyScreenshotFramesButBuildsEveryOne) {
    const auto root =
        std::filesystem::temp_directory_path() / ("unread_frames_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const Seen every = RunFrames(true, root / "every");
    const Seen some = RunFrames(false, root / "some");
    EXPECT_EQ(every.drawn, "DDDDDDD");
    EXPECT_EQ(some.drawn, "--D--D-");
    EXPECT_EQ(every.overlayCalls, 8);
    EXPECT_EQ(some.overlayCalls, 8);
    EXPECT_TRUE(some.drawnOnPurpose);
    for (const char* name : {"frame_000003.png", "frame_000006.png"}) {
        const std::string want = ReadFile(root / "every" / name);
        ASSERT_FALSE(want.empty()) << name;
        EXPECT_TRUE(want == ReadFile(root / "some" / name)) << name << " differs";
    }
    EXPECT_FALSE(std::filesystem::exists(root / "some" / "frame_000004.png"));
    std::filesystem::remove_all(root);
}

} // namespace
