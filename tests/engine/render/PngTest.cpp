/*
 * Writes PNG files to temporary folders and reads them back, first through Image directly and then
 * through the screenshots of a running engine. Image either logs a failure or hands back its
 * reason as text, and both ways are checked. The screenshot tests run the engine in an inner
 * block, so its shutdown has finished before the files are examined. Each test clears its own
 * folder at the end, though a failed ASSERT returns early and leaves it behind.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// The process id keeps test processes running side by side apart, and removing the folder first
// drops leftovers from an earlier run with the same id.
std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Every channel varies, rows differ from the ones above and alpha runs through all values, so
// each filter and the compressor's every path carry real data.
Image Pattern(int w, int h, bool transparent) {
    Image img(w, h);
    // The casts keep the low eight bits, so values wrap: at x 20, y 1 green is 13 - 20 = -7,
    // stored as 249.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y,
                    {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13 - x),
                     static_cast<uint8_t>((x ^ y) * 3),
                     transparent ? static_cast<uint8_t>((x + 3 * y) & 0xFF) : uint8_t{255}});
    return img;
}

TEST(Png, WrittenPicturesLoadBackToTheSamePixels) {
    struct Case {
        const char* name;
        Image image;
    };
    Image flat(64, 48, {30, 60, 90, 255});
    Image clear(9, 9); // fully transparent
    const Case cases[] = {
        {"one pixel", Image(1, 1, {1, 2, 3, 4})},
        {"one column", Pattern(1, 37, true)},
        {"one row, odd width", Pattern(333, 1, false)},
        {"odd sizes, transparent", Pattern(101, 77, true)},
        {"flat fill", flat},
        {"transparent", clear},
        {"a large frame", Pattern(721, 1283, false)},
    };
    auto dir = FreshDir("png_roundtrip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name, so names must be unique and valid in a path.
        const std::string path = (dir / (std::string(c.name) + ".png")).string();
        ASSERT_TRUE(c.image.SavePNG(path));
        auto back = Image::LoadPNG(path);
        // Must stop here on failure, as the lines below dereference the result.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Width(), c.image.Width());
        EXPECT_EQ(back->Height(), c.image.Height());
        // Colour under zero alpha must survive too. In the 101 x 77 case the pixel at x 100, y 52
        // has alpha 256 & 255 = 0 but red 752 & 255 = 240.
        EXPECT_TRUE(back->Pixels() == c.image.Pixels());
    }
    std::filesystem::remove_all(dir);
}

TEST(Png, AnUnwritablePathOrAnEmptyPictureFailsWithTheReason) {
    auto dir = FreshDir("png_refused");
    // The folder "missing" is not created, so opening the file fails.
    const std::string missing = (dir / "missing" / "shot.png").string();
    LogCapture log;
    EXPECT_FALSE(Image(4, 4).SavePNG(missing));
    EXPECT_TRUE(log.Contains("missing/shot.png", LogLevel::Error));
    std::string error;
    EXPECT_FALSE(Image(4, 4).WritePNG(missing, &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(Image().WritePNG((dir / "empty.png").string(), &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    // The folder itself is writable here, so the refusal comes from the empty picture, and it must
    // not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    std::filesystem::remove_all(dir);
}

// Screenshots are written in the background: none may be lost when the engine goes.
TEST(Png, EveryScreenshotIsOnDiskWhenTheEngineShutsDown) {
    auto dir = FreshDir("png_shots");
    {
        Engine engine{EngineConfig{}};
        RenderConfig config;
        config.screenWidth = 90, config.screenHeight = 160;
        config.screenshotEvery = 1;
        config.outDir = dir.string();
        engine.AddSystem(std::make_unique<RenderSystem>(config));
        auto& cam = SceneObject::Create("cam").AddComponent<Camera>();
        // Counting from 1 matches the frame numbers in the file names, and 12 * 20 = 240 still
        // fits a byte.
        for (int i = 1; i <= 12; ++i) {
            // Set before the step that draws it, so each frame has its own red and a lost or
            // swapped picture shows up: frame 3 must read 60.
            cam.backgroundColor = Color::RGBA8(static_cast<uint8_t>(i * 20), 0, 0);
            engine.Step();
        }
    }
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", i);
        auto shot = Image::LoadPNG((dir / name).string());
        ASSERT_TRUE(shot.has_value()) << name;
        EXPECT_EQ(shot->At(45, 80), (Color32{static_cast<uint8_t>(i * 20), 0, 0, 255})) << name;
    }
    std::filesystem::remove_all(dir);
}

// A file that cannot be written in a folder that exists is found by the writer thread; the
// main thread reports it once and takes no more screenshots.
TEST(Png, AScreenshotTheWriterCannotWriteIsReportedOnce) {
    auto dir = FreshDir("png_blocked");
    std::filesystem::create_directories(dir / "frame_000002.png"); // a folder in the file's way
    // Declared outside the engine's block, so it also catches lines logged during shutdown.
    LogCapture log;
    {
        Engine engine{EngineConfig{}};
        RenderConfig config;
        config.screenWidth = 32, config.screenHeight = 32;
        config.screenshotEvery = 1;
        config.outDir = dir.string();
        auto& rs = engine.AddSystem(std::make_unique<RenderSystem>(config));
        SceneObject::Create("cam").AddComponent<Camera>();
        engine.RunFrames(3);
        // Settles the first three pictures, so the failure of frame 2 is known before more frames
        // run. Otherwise the writer thread's timing would decide whether later files appear.
        rs.FlushScreenshots();
        engine.RunFrames(5);
    }
    int refused = 0;
    for (const LogLine& line : log.Lines())
        refused += line.text.find("screenshots cannot be written to") != std::string::npos &&
                   line.text.find("frame_000002.png") != std::string::npos;
    EXPECT_EQ(refused, 1);
    // Frame 1 comes before the blocked one, so the later failure must not cost it.
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000001.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_000006.png")) << "none after the failure";
    std::filesystem::remove_all(dir);
}

} // namespace
