/*
 * Draws the scene offscreen and checks single pixels against the theme's colours. Each test loads
 * a level, runs a few frames so the level is built and the camera placed, then takes a picture
 * with Frame. CellPixel projects a grid cell through the camera that is current at the time of the
 * call, so sample a picture before the camera or level changes. Near then allows for shading by
 * comparing with a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RollerFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "games/puzzle/RollerPaint/RollerLook.h"
#include "games/puzzle/RollerPaint/RollerPaintBot.h"

namespace RollerPaint::test {
namespace {

using engine::Color;
using engine::Color32;

// The roller scene drawn to a 720 x 1280 offscreen surface. Set RP_SHOT_DIR to keep the
// frames as PNG files.
class RollerRender : public RollerScene {
  protected:
    RollerRender() : RollerScene({.draw = true}) {
        render = engine.GetSystem<engine::RenderSystem>();
    }

    // Steps the engine once before reading, so the picture is one frame past the caller's last
    // state. A failed read marks the test as failed and yields an empty image.
    engine::Image Frame(const std::string& name) {
        engine.Step();
        auto img = render->Backend().ReadPixels();
        EXPECT_TRUE(img.has_value());
        if (const char* dir = std::getenv("RP_SHOT_DIR"); dir && img)
            render->SaveFrame(std::string(dir) + "/" + name + ".png");
        return img ? *img : engine::Image{};
    }

    // The pixel at the centre of a grid cell.
    Color32 CellPixel(const engine::Image& img, int column, int row) {
        auto* cam = engine::Camera::Main();
        engine::Vec3 p = cam->WorldToScreenPoint({float(column), 0.1f, float(row)});
        // Screen y counts up from the bottom while image rows count down from the top: at height
        // 1280, y 300 is row 979.
        return img.At(int(p.x), img.Height() - 1 - int(p.y));
    }

    static bool Near(Color32 a, Color c, int tolerance = 40) {
        // Theme channels run from 0 to 1: 0.5 becomes 128, so bytes 88 to 168 match at tolerance
        // 40. Alpha is not compared.
        auto close = [&](int x, float y) { return std::abs(x - int(y * 255 + 0.5f)) <= tolerance; };
        return close(a.r, c.r) && close(a.g, c.g) && close(a.b, c.b);
    }

    engine::RenderSystem* render = nullptr;
};

TEST_F(RollerRender, ShowsWallsFloorAndPaint) {
    Load(0, /*firstVisit=*/true);
    engine.RunFrames(3);
    const Theme& theme = ThemeFor(0);
    auto start = Frame("start");
    // A wall of the ring, an open floor cell, and the backdrop in a corner.
    EXPECT_TRUE(Near(CellPixel(start, 0, 3), theme.wallTop)) << "wall";
    EXPECT_TRUE(Near(CellPixel(start, 3, 2), theme.floor)) << "floor";
    EXPECT_FALSE(Near(CellPixel(start, 3, 2), theme.paint)) << "unpainted";

    // The ball rolls up column 1 from (1,1), so (1,2) gets paint while (3,2) must keep the floor
    // colour.
    Roll(0, 1);
    engine.RunFrames(10);
    auto mid = Frame("mid");
    EXPECT_TRUE(Near(CellPixel(mid, 1, 2), theme.paint)) << "painted on the way";
    EXPECT_TRUE(Near(CellPixel(mid, 1, 1), theme.paint)) << "start tile painted";
    EXPECT_TRUE(Near(CellPixel(mid, 3, 2), theme.floor)) << "not yet painted";

    engine::SceneObject::Create("Bot").AddComponent<RollerPaintBot>();
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 600));
    engine.RunFrames(20);
    auto win = Frame("win");
    EXPECT_TRUE(Near(CellPixel(win, 3, 2), theme.paint)) << "every tile painted";
}

TEST_F(RollerRender, BiggestLayoutFitsTheScreen) {
    Load(8); // 10 x 10
    engine.RunFrames(3);
    auto img = Frame("layout8");
    auto* cam = engine::Camera::Main();
    // Cells are centred on whole coordinates, so the outer edges of ten cells lie at -0.5 and 9.5.
    for (auto cell : {engine::Vec3{-0.5f, 0, -0.5f}, engine::Vec3{9.5f, 0, 9.5f}}) {
        engine::Vec3 p = cam->WorldToScreenPoint(cell);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 720);
        EXPECT_GE(p.y, 300); // room for the hint underneath
        EXPECT_LE(p.y, 1180);
    }
}

} // namespace
} // namespace RollerPaint::test
