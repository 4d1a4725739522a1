/*
 * Checks two things about the UI: how canvases tied on sorting order are layered, and how UIParts
 * keeps track of the components on an object. The fixture joins the shared UI scene with a render
 * system, so a test can read back a drawn pixel and raycast the same point, and the two must agree
 * on which image is on top. The second test follows components from being added, through Destroy,
 * to their removal when the engine steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UITestScene.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UIParts.h"

// Inside the namespace so that Image names the widget, not the render type.
namespace engine::ui {
namespace {

class UIPartsTest : public ::testing::Test {
  protected:
    UIPartsTest() {
        RenderConfig config;
        config.screenWidth = 720;
        config.screenHeight = 1280;
        // The scene member has already built the engine with its input and UI systems, so
        // rendering joins last. The engine owns the system and the fixture keeps a plain pointer.
        render = &scene.engine.AddSystem(std::make_unique<RenderSystem>(config));
    }
    // A canvas with one full-screen image of this colour, at sorting order 0.
    Image& Layer(const char* name, Color color) {
        Canvas& canvas = CreateCanvas(name);
        Image& img = CreateImage("fill", &canvas.Owner(), color);
        RectTransform::Of(img.Owner()).Stretch();
        return img;
    }
    // Steps a frame first, so changes made since the last one are in the picture. The pixel is the
    // centre of the 720 x 1280 screen, the point the raycasts use too.
    Color32 Drawn() {
        scene.engine.Step();
        return render->Backend().ReadPixels()->At(360, 640);
    }

    uitest::UIScene scene;
    RenderSystem* render = nullptr;
};

TEST_F(UIPartsTest, TiedCanvasesDrawAndAreHitInCreationOrderWhenEnabledAgain) {
    Image& red = Layer("red", Color::RGBA8(255, 0, 0));
    Image& blue = Layer("blue", Color::RGBA8(0, 0, 255));
    Canvas& redCanvas = *red.GetCanvas();
    Canvas& blueCanvas = *blue.GetCanvas();
    EXPECT_EQ(Drawn(), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(UISystem::Raycast({360, 640}).graphic, &blue);
    blueCanvas.SetEnabled(false);
    EXPECT_EQ(Drawn(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(UISystem::Raycast({360, 640}).graphic, &red);
    // Enabled again in the other order: creation order still decides.
    redCanvas.SetEnabled(false);
    // Blue comes back before red, so if the order of enabling settled the tie, red would now be on
    // top and the checks below would fail.
    blueCanvas.SetEnabled(true);
    redCanvas.SetEnabled(true);
    EXPECT_EQ(Drawn(), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(UISystem::Raycast({360, 640}).graphic, &blue);
    ASSERT_EQ(UISystem::CanvasesInOrder().size(), 2u);
    // The list runs from back to front: the canvas created last is at index 1 and covers the
    // other.
    EXPECT_EQ(UISystem::CanvasesInOrder()[1], &blueCanvas);
}

// Two images with a group between them show that the pieces of one kind keep the order in which
// they were added.
TEST_F(UIPartsTest, PiecesAreFoundAsTheirObjectHoldsThem) {
    Canvas& canvas = CreateCanvas("canvas");
    SceneObject& obj = CreateElement("element", &canvas.Owner());
    auto& first = obj.AddComponent<Image>();
    auto& group = obj.AddComponent<CanvasGroup>();
    auto& second = obj.AddComponent<Image>();
    auto& outline = obj.AddComponent<Outline>();
    EXPECT_EQ(UIParts::Rect(obj), obj.GetComponent<RectTransform>());
    EXPECT_EQ(UIParts::Group(obj), &group);
    EXPECT_EQ(UIParts::OutlineOn(obj), &outline);
    EXPECT_EQ(UIParts::ShadowOn(obj), nullptr);
    EXPECT_EQ(UIParts::CanvasOn(obj), nullptr);
    EXPECT_EQ(UIParts::CanvasOn(canvas.Owner()), &canvas);
    EXPECT_EQ(Canvas::Find(obj), &canvas);
    auto graphics = [&] {
        std::vector<Component*> out;
        // An object without pieces may give null, which leaves the list empty.
        if (const auto* parts = UIParts::Of(obj))
            for (const auto& p : *parts)
                if (p.kind == UIParts::Kind::Graphic) out.push_back(p.piece);
        return out;
    };
    EXPECT_EQ(graphics(), (std::vector<Component*>{&first, &second}));

    // A piece stays until it is removed at the end of the frame, as GetComponent finds it.
    const size_t before = UIParts::Count();
    EXPECT_EQ(UISystem::RaycastAll({360, 640}).size(), 2u);
    first.Destroy();
    group.Destroy();
    EXPECT_EQ(UIParts::Group(obj), &group);
    auto hits = UISystem::RaycastAll({360, 640});
    // Raycasts pass over a destroyed image at once, while lookups such as Group still find a
    // destroyed piece until the step.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, &second);
    scene.engine.Step();
    EXPECT_EQ(graphics(), (std::vector<Component*>{&second}));
    EXPECT_EQ(UIParts::Group(obj), nullptr);
    // The first image and the group are gone; the object's other three pieces follow below, which
    // makes five.
    EXPECT_EQ(UIParts::Count(), before - 2);
    // An object destroyed takes its pieces along (rectangle, image, outline).
    obj.Destroy();
    scene.engine.Step();
    EXPECT_EQ(UIParts::Count(), before - 5);
}

} // namespace
} // namespace engine::ui
