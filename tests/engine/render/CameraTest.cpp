/*
 * Checks that a camera's conversions between world, screen and viewport points agree with each
 * other and with what is drawn. A table of camera poses runs through one parameterised test, which
 * converts each point both ways. The remaining tests cover a screen point of depth zero, the
 * choice of the main camera, and a rendered tile that must appear at the pixel the conversion
 * names.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderTest;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// One camera pose with a world point and the screen point it must map to. In "moved camera" the
// point is one unit right of and above the camera, so it lands at 360 + 128 = 488 and 640 + 128 =
// 768.
struct ConversionCase {
    const char* name;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    Vec3 world;
    Vec3 screen; // pixels from the bottom-left, z = distance in front of the camera
};

// 720 x 1280 screen, orthographic size 5: 128 pixels per unit, 2.8125 units either side.
const ConversionCase kCases[] = {
    {"centre", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {360, 640, 10}},
    {"top right corner", {0, 0, -10}, {0, 0, 0}, {2.8125f, 5, 0}, {720, 1280, 10}},
    {"bottom left corner", {0, 0, -10}, {0, 0, 0}, {-2.8125f, -5, 0}, {0, 0, 10}},
    {"moved camera", {3, -2, -10}, {0, 0, 0}, {4, -1, 0}, {488, 768, 10}},
    {"rolled 90 degrees", {0, 0, -10}, {0, 0, 90}, {1, 0, 0}, {360, 512, 10}},
    // Looking straight down on the x-z plane: world x is screen right, world z screen up;
    // turned 90 degrees about the vertical, world x becomes screen up.
    {"top-down", {0, 10, 0}, {90, 0, 0}, {1, 0, 2}, {488, 896, 10}},
    {"top-down turned", {0, 10, 0}, {90, 90, 0}, {2, 0, 0}, {360, 896, 10}},
};

class CameraConversion : public RenderTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversion, WorldToScreenAndBack) {
    const ConversionCase& c = GetParam();
    Camera& cam = AddCamera();
    cam.GetTransform().SetPosition(c.cameraPosition);
    cam.GetTransform().SetEulerAngles(c.cameraEuler);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen);
    // The way back needs the distance in screen.z; without it a pixel stands for a whole line of
    // world points.
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
    Vec3 vp = cam.WorldToViewportPoint(c.world);
    // Viewport points are screen points divided by the screen size, with the distance left as it
    // is: y 768 becomes 768 / 1280 = 0.6.
    ExpectNear(vp, {c.screen.x / 720, c.screen.y / 1280, c.screen.z});
    ExpectNear(cam.ViewportToWorldPoint(vp), c.world);
    ExpectNear(cam.ViewportToScreenPoint(vp), c.screen);
    ExpectNear(cam.ScreenToViewportPoint(c.screen), vp);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraConversion, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name, so "top-down turned" becomes "top_down_turned". The
                             // names must still differ after this.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(RenderTest, ScreenPointWithoutDepthLandsOnTheCameraPlane) {
    Camera& cam = AddCamera();
    ExpectNear(cam.ScreenToWorldPoint({360, 640, 0}), {0, 0, -10});
    // Twice the orthographic size spans the height: 1280 / 10 = 128 pixels per unit, and 720 / 128
    // = 5.625 units across.
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 128);
    EXPECT_FLOAT_EQ(cam.VisibleSize().x, 5.625f);
}

TEST_F(RenderTest, MainCameraPrefersTheTagThenTheLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& a = SceneObject::Create("a").AddComponent<Camera>();
    a.depth = 5;
    auto& b = SceneObject::Create("b").AddComponent<Camera>();
    b.depth = -1;
    EXPECT_EQ(Camera::Main(), &b);
    a.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &a);
    // A disabled camera loses its claim even with the tag, and it also drops out of AllByDepth,
    // which leaves b alone.
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &b);
    auto all = Camera::AllByDepth();
    ASSERT_EQ(all.size(), 1u);
}

TEST_F(RenderTest, TopDownCameraDrawsAFlatSpriteWhereItsConversionSays) {
    Camera& cam = AddCamera(Color::Black());
    cam.GetTransform().SetPosition({0, 10, 0});
    cam.GetTransform().SetEulerAngles({90, 0, 0});
    // A 0.5-unit square lying on the ground at (1, 0, 2).
    auto& obj = SceneObject::Create("tile");
    obj.GetTransform().SetPosition({1, 0, 2});
    obj.GetTransform().SetEulerAngles({90, 0, 0});
    obj.AddComponent<SpriteRenderer>(Pictures::White(), Color::RGBA8(255, 0, 0))
        .Owner()
        .GetTransform()
        .SetLocalScale({12.5f, 12.5f, 1});
    // The point converts to (488, 896), as in the "top-down" case above.
    Vec3 at = cam.WorldToScreenPoint({1, 0, 2});
    Image img = Frame();
    EXPECT_PIXEL(img, static_cast<int>(at.x), static_cast<int>(at.y), (Color32{255, 0, 0, 255}));
    // 0.5 units = 64 pixels wide: 40 pixels away is background.
    EXPECT_PIXEL(img, static_cast<int>(at.x) + 40, static_cast<int>(at.y), (Color32{0, 0, 0, 255}));
}

} // namespace
