// The windowed program without a screen: SDL's offscreen video driver opens a real window with
// its renderer, so the window's drawing, presenting and pacing run as they would on a desktop.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ProgramRunner.h"
#include "engine/render/Image.h"

namespace {

using namespace e2e;

TEST(WindowRun, AWindowWithoutAScreenDrawsPresentsAndTakesScreenshots) {
    TempDir dir;
    ProgramRun run{
        {"--frames", "3", "--screen", "180x320", "--screenshot-every", "1", "--out",
         (dir / "shots").string(), "--prefs", (dir / "prefs.sqlite3").string(), "--dump-prefs",
         "--log-level", "info"},
        // The offscreen driver loads the system's EGL and Mesa libraries, which keep
        // allocations past exit in modules unloaded by then: leak checking cannot
        // tell them apart, so this one run goes without it (every headless run of
        // the program keeps it).
        {{"SDL_VIDEODRIVER", "offscreen"}, {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
        dir.Path()};
    run.timeLimitSeconds = 120;
    const ProgramResult r = RunChild(run);
    ASSERT_EQ(r.exitCode, 0) << r.Describe();
    if (r.err.find("no display found") != std::string::npos)
        GTEST_SKIP() << "SDL's offscreen video driver does not start here";
    EXPECT_EQ(r.err.find("no window could be opened"), std::string::npos) << r.err;
    EXPECT_TRUE(r.Dump().is_object()) << r.out;
    for (const char* name : {"frame_000001.png", "frame_000002.png", "frame_000003.png"}) {
        const auto image = engine::Image::LoadPNG((dir / "shots" / name).string());
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), 180);
        EXPECT_EQ(image->Height(), 320);
        // The splash: a picture, not a cleared screen.
        std::set<uint32_t> colours;
        for (const engine::Color32& c : image->Pixels())
            colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        EXPECT_GT(colours.size(), 16u) << name;
    }
}

} // namespace
