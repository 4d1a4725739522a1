/*
 * Covers where drawn frames end up and how drawing calls land on them. Some tests run an engine
 * with a render system and look at the screenshots or saved pictures on disk; others drive an
 * offscreen or windowed backend directly and read its pixels back. Drawing and screen points count
 * y from the bottom, while rows of a picture read back count from the top, so some checks convert
 * between them. Window tests skip themselves where no window can be made.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Pictures.h"

using namespace engine;
using render_test::RenderTest;

namespace {

// The process id keeps runs at the same time apart, and leftovers under that name are removed. The
// folder itself is not created, so a test that needs it to exist has to make it.
std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(RenderOutput, AFolderThatTakesNoScreenshotIsReportedOnce) {
    auto dir = FreshDir("render_refused");
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "blocker") << "a file, not a folder"; }
    Engine engine{EngineConfig{}};
    RenderConfig config;
    config.screenWidth = 64, config.screenHeight = 64;
    config.screenshotEvery = 1;
    // The path leads through a regular file, so the folder can never be created and each of the
    // six frames has a screenshot that cannot be written.
    config.outDir = (dir / "blocker" / "shots").string();
    engine.AddSystem(std::make_unique<RenderSystem>(config));
    SceneObject::Create("cam").AddComponent<Camera>();
    // Has to exist before the frames run to catch what they log.
    LogCapture log;
    engine.RunFrames(6);
    int refused = 0;
    for (const LogLine& line : log.Lines())
        refused += line.text.find("screenshots cannot be written to") != std::string::npos;
    EXPECT_EQ(refused, 1);
    EXPECT_LE(log.Lines().size(), 2u) << "not a line a frame";
    std::filesystem::remove_all(dir);
}

TEST(RenderOutput, ScreenshotsEveryNFramesAsPng) {
    auto dir = FreshDir("render_frames");
    Engine engine{EngineConfig{}};
    RenderConfig config;
    config.screenWidth = 360, config.screenHeight = 640;
    config.screenshotEvery = 2;
    config.outDir = (dir / "nested").string();
    auto& rs = engine.AddSystem(std::make_unique<RenderSystem>(config));
    auto& cam = SceneObject::Create("cam").AddComponent<Camera>();
    cam.backgroundColor = Color::RGBA8(10, 200, 30);
    engine.RunFrames(5);
    // Comes before the files are looked for, so that screenshots still waiting to be written are
    // on disk by then.
    rs.FlushScreenshots();
    EXPECT_EQ(rs.FramesDrawn(), 5);
    // With one screenshot every 2 frames, a run of 5 writes frames 2 and 4 only. The nested output
    // folder did not exist beforehand either.
    EXPECT_FALSE(std::filesystem::exists(dir / "nested" / "frame_000001.png"));
    auto second = Image::LoadPNG((dir / "nested" / "frame_000002.png").string());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->Width(), 360);
    EXPECT_EQ(second->Height(), 640);
    EXPECT_EQ(second->At(10, 10), (Color32{10, 200, 30, 255}));
    EXPECT_TRUE(std::filesystem::exists(dir / "nested" / "frame_000004.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nested" / "frame_000005.png"));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, SaveFrameWritesThePictureAndReportsFailure) {
    AddCamera(Color::RGBA8(200, 100, 50));
    // Draws the frame that SaveFrame then writes.
    engine.Step();
    auto dir = FreshDir("render_save");
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(render->SaveFrame(path));
    auto img = Image::LoadPNG(path);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->At(360, 640), (Color32{200, 100, 50, 255}));
    LogCapture log;
    // SaveFrame does not create missing folders: it returns false and logs an error that names the
    // file.
    EXPECT_FALSE(render->SaveFrame((dir / "missing" / "frame.png").string()));
    EXPECT_TRUE(log.Contains("frame.png", LogLevel::Error));
    std::filesystem::remove_all(dir);
}

TEST(RenderOutput, ScreenSizeComesFromTheDeviceWhenNotGiven) {
    Engine engine{EngineConfig{}};
    auto& rs = engine.AddSystem(std::make_unique<RenderSystem>(RenderConfig{}));
    EXPECT_EQ(rs.ScreenWidth(), 720);
    EXPECT_EQ(rs.ScreenHeight(), 1280);
    EXPECT_FALSE(rs.Backend().IsWindowed());
    EXPECT_EQ(Camera::ScreenSize(), (Vec2{720, 1280}));
    // Window points count y from the top and screen points from the bottom, so y 20 becomes 1280 -
    // 20 = 1260.
    EXPECT_EQ(rs.Backend().WindowToScreen({10, 20}), (Vec2{10, 1260}));
}

TEST(RenderOutput, WindowLetterboxesTheScreenAndMapsWindowPoints) {
    // The dummy video driver gives a window with a software renderer.
    WindowConfig wc;
    wc.vsync = false;
    auto window = RenderBackend::CreateWindow(wc);
    if (!window) GTEST_SKIP() << "no video driver for a window here";
    EXPECT_TRUE(window->IsWindowed());
    EXPECT_EQ(window->Width(), 720);
    Vec2 size = window->WindowSize();
    EXPECT_NEAR(size.x / size.y, 720.f / 1280.f, 0.01f);
    // The middle of the window must map to the middle of the logical screen whatever size the
    // window got. The tolerances leave room for rounding in the scale.
    Vec2 mid = window->WindowToScreen(size * 0.5f);
    EXPECT_NEAR(mid.x, 360, 2);
    EXPECT_NEAR(mid.y, 640, 2);
    Vec2 topLeft = window->WindowToScreen({0, 0});
    EXPECT_NEAR(topLeft.x, 0, 2);
    EXPECT_NEAR(topLeft.y, 1280, 3);
    // Drawing goes to the logical frame, which reads back at the logical size.
    window->BeginFrame(Color::RGBA8(0, 0, 255));
    window->FillRect({0, 0, 100, 100}, Color::RGBA8(255, 0, 0));
    auto frame = window->ReadPixels();
    window->Present();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width(), 720);
    // The square was filled at the bottom left, and rows count from the top here, so 50 pixels up
    // is row 1279 - 50 = 1229.
    EXPECT_EQ(frame->At(50, 1279 - 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->At(360, 640), (Color32{0, 0, 255, 255}));
}

TEST_F(RenderTest, ClosingTheWindowRequestsQuit) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    WindowConfig wc;
    wc.vsync = false;
    auto window = RenderBackend::CreateWindow(wc);
    if (!window) GTEST_SKIP() << "no video driver for a window here";
    EXPECT_FALSE(engine.QuitRequested());
    SDL_PushEvent(&quit);
    // The request is seen as soon as the event is queued, with no frame run in between.
    EXPECT_TRUE(engine.QuitRequested());
    // Empties the queue so that the quit event does not reach a later test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(RenderOutput, ClipLimitsDrawingAndAnEmptyClipDrawsNothing) {
    auto b = RenderBackend::CreateOffscreen(100, 100);
    ASSERT_NE(b, nullptr);
    b->BeginFrame(Color::Black());
    b->SetClip(Rect{0, 0, 50, 100});
    b->FillRect({0, 0, 100, 100}, Color::White());
    // A clip of zero size is not the same as no clip: it blocks everything, so the red fill must
    // leave the white half as it was. Only std::nullopt lifts the clip.
    b->SetClip(Rect{60, 60, 0, 0});
    b->FillRect({0, 0, 100, 100}, Color::RGBA8(255, 0, 0));
    b->SetClip(std::nullopt);
    auto img = b->ReadPixels();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->At(10, 50), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(img->At(90, 50), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(b->Clip(), std::nullopt);
}

TEST(RenderOutput, SlicedDrawingKeepsCornersAndStretchesTheMiddle) {
    auto b = RenderBackend::CreateOffscreen(400, 200);
    b->BeginFrame(Color::Black());
    Sprite s = Pictures::RoundedRect(60, 60, 20);
    DrawSliced(*b, s, QuadForRect({0, 0, 400, 200}), Color::White());
    auto img = b->ReadPixels();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->At(1, 1), (Color32{0, 0, 0, 255}));         // rounded corner: transparent
    EXPECT_EQ(img->At(200, 1), (Color32{255, 255, 255, 255})); // top edge, stretched
    EXPECT_EQ(img->At(200, 100), (Color32{255, 255, 255, 255}));
    // The second point mirrors the first through the centre: 399 - 8 = 391 and 199 - 8 = 191.
    EXPECT_EQ(img->At(8, 8).r, img->At(391, 191).r); // symmetric corners
    // A plain stretch of the same picture rounds the corners over the whole height instead.
    b->BeginFrame(Color::Black());
    DrawSprite(*b, s, QuadForRect({0, 0, 400, 200}));
    auto plain = b->ReadPixels();
    // Sliced, (10, 10) is about 14 from the corner's centre at (20, 20), inside the radius of 20.
    // Stretched, it samples the picture near (1.5, 3), about 25 from that centre and so outside
    // the shape.
    EXPECT_LT(plain->At(10, 10).r, img->At(10, 10).r);
}

TEST(RenderOutput, QuadForRectTurnsAroundThePivot) {
    // The pivot is the rectangle's lower left corner, so its centre (50, 25) swings a quarter turn
    // anticlockwise to (-25, 50). The size stays unturned, and with the default pivot the centre
    // does not move.
    ScreenQuad q = QuadForRect({0, 0, 100, 50}, 90, {0, 0});
    EXPECT_NEAR(q.center.x, -25, 1e-3f);
    EXPECT_NEAR(q.center.y, 50, 1e-3f);
    EXPECT_EQ(q.size, (Vec2{100, 50}));
    ScreenQuad c = QuadForRect({10, 10, 20, 20}, 45);
    EXPECT_NEAR(c.center.x, 20, 1e-3f);
    EXPECT_NEAR(c.center.y, 20, 1e-3f);
}

TEST(RenderOutput, TexturesUploadOnceAndAgainAfterAChange) {
    auto b = RenderBackend::CreateOffscreen(64, 64);
    auto tex = Texture::Create(Image(8, 8, {255, 0, 0, 255}));
    b->BeginFrame(Color::Black());
    for (int i = 0; i < 5; ++i)
        b->DrawTexture(*tex, {0, 0, 8, 8}, {{32, 32}, {64, 64}});
    EXPECT_EQ(b->Stats().uploads, 1);
    // New pixels in the same texture object make the uploaded copy stale, so the next draw uploads
    // once more. The quad count goes on across both, 5 + 1 = 6.
    tex->SetPixels(Image(8, 8, {0, 255, 0, 255}));
    b->DrawTexture(*tex, {0, 0, 8, 8}, {{32, 32}, {64, 64}});
    EXPECT_EQ(b->Stats().uploads, 2);
    auto img = b->ReadPixels();
    EXPECT_EQ(img->At(32, 32), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(b->Stats().quads, 6);
}

} // namespace
