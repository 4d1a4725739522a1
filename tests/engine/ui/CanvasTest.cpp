#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UITestScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIBuild.h"

// Inside the namespace so that Image and Text name the widgets, not the render types.
namespace engine::ui {

TEST(CanvasScaler, ScaleFactorOnATallPhone) {
    CanvasScaler s;
    Vec2 phone{1080, 2340};
    struct Case {
        float match;
        float factor;
    };
    Case cases[] = {
        {0, 1.5f},                                 // width: 1080 / 720
        {1, 2340.f / 1280},                        // height
        {0.5f, std::sqrt(1.5f * (2340.f / 1280))}, // the geometric mean half way
    };
    for (auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(phone), c.factor, 1e-4) << c.match;
    }
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_EQ(s.ComputeScaleFactor(phone), 2);
}

TEST(CanvasScaler, CanvasRectangleCoversTheScreen) {
    uitest::UIScene scene(1080, 2340);
    Canvas& canvas = CreateCanvas("Canvas");
    RectTransform& root = RectTransform::Of(canvas.Owner());
    EXPECT_NEAR(root.Size().x, 720, 1e-3);
    EXPECT_NEAR(root.Size().y, 1560, 1e-3); // 2340 / 1.5: the layout gains height
    auto c = root.GetWorldCorners();
    EXPECT_NEAR(c[0].x, 0, 1e-3);
    EXPECT_NEAR(c[0].y, 0, 1e-3);
    EXPECT_NEAR(c[2].x, 1080, 1e-3);
    EXPECT_NEAR(c[2].y, 2340, 1e-3);

    // A 200-unit square anchored to the top edge ends 1.5 x 200 pixels below the top.
    auto& bar = CreateElement("Bar", &canvas.Owner());
    RectTransform& rt = RectTransform::Of(bar);
    rt.SetPivot({0.5f, 1});
    rt.Place({0.5f, 1}, {0, 0}, {200, 200});
    auto b = rt.GetWorldCorners();
    EXPECT_NEAR(b[0].y, 2340 - 300, 1e-2);
    EXPECT_NEAR(b[2].x - b[0].x, 300, 1e-2);

    // Matching the height instead.
    canvas.Owner().GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    scene.Play(1);
    EXPECT_NEAR(root.Size().y, 1280, 1e-2);
    EXPECT_NEAR(root.Size().x, 1080 / (2340.f / 1280), 1e-2);
}

TEST(Canvas, CameraCanvasSitsInFrontOfItsCamera) {
    uitest::UIScene scene;
    auto& camObj = SceneObject::Create("Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 6.4f; // 100 pixels per unit on 1280 pixels
    camObj.GetTransform().SetPosition({3, 2, -10});
    Canvas& canvas = CreateCanvas("Canvas");
    canvas.planeDistance = 5;
    canvas.SetWorldCamera(&cam);
    auto& item = CreateElement("Item", &canvas.Owner());
    RectTransform::Of(item).Place({0.5f, 0.5f}, {100, 0}, {10, 10});
    Vec3 p = item.GetTransform().Position();
    EXPECT_NEAR(p.x, 3 + 1, 1e-4); // 100 canvas units = 100 pixels = 1 world unit
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, -5, 1e-4);
    Vec2 s = canvas.WorldToScreen(p);
    EXPECT_NEAR(s.x, 460, 1e-2);
    EXPECT_NEAR(s.y, 640, 1e-2);
    // Without its camera the canvas is an overlay again.
    cam.SetEnabled(false);
    canvas.UpdateRoot();
    EXPECT_NEAR(item.GetTransform().Position().x, 460, 1e-3);
}

// The banner's strip at the bottom: a canvas that keeps out of it lays the reference out above
// it, at the scale of the tighter axis there; one that does not still covers the screen.
TEST(Canvas, RootKeepsAboveTheReservedStrip) {
    uitest::UIScene scene(720, 1280);
    Canvas& free = CreateCanvas("Free");
    Canvas& kept = CreateCanvas("Kept");
    kept.avoidReservedBottom = true;
    kept.Owner().GetComponent<CanvasScaler>()->matchTighterAxis = true;
    auto& camObj = SceneObject::Create("Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 6.4f;
    camObj.GetTransform().SetPosition({0, 0, -10});
    Canvas& seen = CreateCanvas("Seen");
    seen.SetWorldCamera(&cam);
    seen.avoidReservedBottom = true;
    seen.Owner().GetComponent<CanvasScaler>()->matchTighterAxis = true;

    struct Case {
        float reserved;
        float scale;
    } cases[] = {{0, 1}, {128, 0.9f}, {-5, 1}, {5000, 1.f / 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserved);
        SetReservedBottom(c.reserved);
        for (Canvas* canvas : {&free, &kept, &seen})
            canvas->UpdateRoot();
        const float bottom = std::clamp(c.reserved, 0.f, 1279.f);
        EXPECT_EQ(ScreenAboveReserved(), (Rect{0, bottom, 720, 1280 - bottom}));
        EXPECT_NEAR(kept.ScaleFactor(), c.scale, 1e-4f);
        auto k = RectTransform::Of(kept.Owner()).GetWorldCorners();
        EXPECT_NEAR(k[0].y, bottom, 1e-2);
        EXPECT_NEAR(k[2].y, 1280, 1e-2);
        // Through the camera: the same place on the screen.
        auto v = RectTransform::Of(seen.Owner()).GetWorldCorners();
        EXPECT_NEAR(seen.WorldToScreen(v[0]).y, bottom, 1e-2);
        EXPECT_NEAR(seen.WorldToScreen(v[2]).y, 1280, 1e-2);
        auto f = RectTransform::Of(free.Owner()).GetWorldCorners();
        EXPECT_NEAR(f[0].y, 0, 1e-3);
        EXPECT_NEAR(f[2].y, 1280, 1e-3);
    }
    SetReservedBottom(0);
}

TEST(SafeArea, NotchedPhoneAnchors) {
    uitest::UIScene scene(1080, 2340);
    EXPECT_EQ(ScreenSafeArea(), (Rect{0, 0, 1080, 2340})); // no notch: the whole screen
    AppInfo::SetSafeArea({0, 0, 1080, 2260});              // 80 pixels off the top
    Rect area = ScreenSafeArea();
    EXPECT_EQ(area, (Rect{0, 0, 1080, 2260}));
    AnchorBox a = SafeAreaAnchors(area, {1080, 2340});
    EXPECT_EQ(a.min, (Vec2{0, 0}));
    EXPECT_NEAR(a.max.x, 1, 1e-6);
    EXPECT_NEAR(a.max.y, 1 - 80.f / 2340, 1e-6);
    // An area reaching past the screen is clipped; one outside it means the whole screen.
    AppInfo::SetSafeArea({-10, 100, 2000, 5000});
    EXPECT_EQ(ScreenSafeArea(), (Rect{0, 100, 1080, 2240}));
    AppInfo::SetSafeArea({5000, 0, 10, 10});
    EXPECT_EQ(ScreenSafeArea(), (Rect{0, 0, 1080, 2340}));
}

} // namespace engine::ui
