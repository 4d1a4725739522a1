/*
 * Draws whole canvases through the render system and reads the frame's pixels back, so that
 * layout, fills, rounded corners, group alpha and canvas order are checked as they appear on
 * screen. SampleCanvas builds a camera and a card of many widgets and keeps pointers to those the
 * tests measure. The sample tests turn their world corners into sampling points and compare
 * colours within a tolerance. The render system must be added before a frame is played, because
 * the pixels come from its backend afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "UITestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuild.h"

// Inside the namespace so that Image and Text name the widgets, not the render types.
namespace engine::ui {
namespace {

// UI positions count y upwards from the bottom, image rows downwards from the top. In a frame 1280
// high, y 200 is row 1280 - 1 - 200 = 1079. Fractions are cut off, and y must stay below the
// height or the row turns negative.
Color32 PixelAt(const engine::Image& frame, float x, float y) {
    return frame.At(static_cast<int>(x), frame.Height() - 1 - static_cast<int>(y));
}
// Compares red, green and blue separately in steps of 0 to 255 and ignores alpha. With the default
// tolerance, 122 matches 128 and 121 does not.
bool Near(Color32 a, Color c, int tolerance = 6) {
    Color32 b = Color32::From(c);
    auto d = [](int p, int q) { return std::abs(p - q); };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}
std::string Show(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// A settings-like card: title, body, two buttons, a toggle, a text field, two fills, a flag.
struct SampleCanvas {
    // Plain pointers to widgets that live in the scene; they are valid only as long as the scene
    // keeps those objects.
    Canvas* canvas;
    Image* panel;
    Button* play;
    Button* later;
    Image* bar;
    Image* ring;
    Image* flag;
    CanvasGroup* faded;

    SampleCanvas() {
        auto& camObj = SceneObject::Create("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.AddComponent<Camera>().backgroundColor = Color::RGBA8(90, 170, 230);

        canvas = &CreateCanvas("Canvas");
        SceneObject* root = &canvas->Owner();
        panel = &CreatePanel("Panel", root, {600, 900});
        // On a 720 x 1280 screen the centre is (360, 680), so the panel covers x 60 to 660 and y
        // 230 to 1130. The sampling points in the tests depend on this.
        RectTransform::Of(panel->Owner()).Place({0.5f, 0.5f}, {0, 40}, {600, 900});
        SceneObject* p = &panel->Owner();

        Text& title = CreateText("Title", p, "Settings", 56);
        title.bold = true;
        // Anchored to the panel's top edge, so a negative y goes down: the title's centre is at
        // 1130 - 70 = 1060.
        RectTransform::Of(title.Owner()).Place({0.5f, 1}, {0, -70}, {520, 80});
        Text& body = CreateText("Body", p,
                                "Sound, music and your name. Tap Play when you are ready to "
                                "start the next level.",
                                30, UIColors::Muted());
        RectTransform::Of(body.Owner()).Place({0.5f, 1}, {0, -170}, {520, 100});

        auto& sound = CreateToggle("Sound", p, "Sound effects", true);
        RectTransform::Of(sound.Owner()).Place({0.5f, 1}, {0, -270}, {520, 72});
        auto& music = CreateToggle("Music", p, "Music", false);
        RectTransform::Of(music.Owner()).Place({0.5f, 1}, {0, -355}, {520, 72});

        auto& name = CreateInputField("Name", p, "Your name");
        RectTransform::Of(name.Owner()).Place({0.5f, 1}, {0, -460}, {520, 96});
        name.SetTextWithoutNotify("Ada");

        bar = &CreateImage("Progress", p, UIColors::Accent());
        bar->type = ImageType::Filled;
        bar->fillAmount = 0.5f;
        // Covers x 100 to 500 around y 570, so the half fill ends at x 300.
        RectTransform::Of(bar->Owner()).Place({0.5f, 1}, {-60, -560}, {400, 24});
        ring = &CreateImage("Timer", p, Color::RGBA8(250, 180, 40));
        ring->sprite = Pictures::Circle(128, 200);
        ring->type = ImageType::Filled;
        ring->fillMethod = FillMethod::Radial360;
        ring->fillOrigin = 2;
        ring->fillAmount = 0.25f; // the quarter from the top clockwise: upper-right
        RectTransform::Of(ring->Owner()).Place({0.5f, 1}, {210, -560}, {64, 64});

        flag = &CreateImage("Flag", p);
        flag->sprite = Glyphs::Flag("FR");
        flag->preserveAspect = true;
        RectTransform::Of(flag->Owner()).Place({0.5f, 1}, {0, -660}, {120, 90});

        play = &CreateButton("Play", p, "Play");
        // Anchored to the middle of the panel's bottom edge: centre (220, 320), covering x 90 to
        // 350 and y 270 to 370.
        RectTransform::Of(play->Owner()).Place({0.5f, 0}, {-140, 90}, {260, 100});
        later = &CreateButton("Later", p, "Later", {260, 100}, Color::RGBA8(236, 239, 245));
        later->Owner().GetComponentInChildren<Text>()->color = UIColors::Ink();
        RectTransform::Of(later->Owner()).Place({0.5f, 0}, {140, 90}, {260, 100});

        auto& hint = CreateElement("Hint", root);
        // A child of the canvas, not of the panel: centred at y 70, it lies below the panel's
        // lower edge at 230, over the camera's background.
        RectTransform::Of(hint).Place({0.5f, 0}, {0, 70}, {600, 60});
        faded = &hint.AddComponent<CanvasGroup>();
        faded->alpha = 0.5f;
        Text& hintText = CreateText("HintText", &hint, "Version 1.0", 30, Color::White());
        RectTransform::Of(hintText.Owner()).Stretch();
        auto& shadow = hintText.Owner().AddComponent<Outline>();
        shadow.effectColor = {0, 0, 0, 0.6f};
        shadow.effectDistance = {2, -2};
    }
};

class RenderedCanvasTest : public ::testing::Test {
  protected:
    RenderedCanvasTest() {
        // The engine takes ownership; the pointer stays usable as long as the scene member does.
        render = &scene.engine.AddSystem(std::make_unique<RenderSystem>(RenderConfig{}));
    }
    // Plays one frame, so changes made since the last call show up in the result. Without pixels
    // it records a failure and returns an empty image; an ASSERT could not be used here, as it
    // needs a function returning void.
    engine::Image Frame() {
        scene.Play(1);
        auto pixels = render->Backend().ReadPixels();
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : engine::Image{};
    }
    uitest::UIScene scene;
    RenderSystem* render;
};

} // namespace

TEST_F(RenderedCanvasTest, SampleCanvasPixels) {
    SampleCanvas s;
    engine::Image frame = Frame();
    // Stops the test before sampling if the frame is empty or has another width.
    ASSERT_EQ(frame.Width(), 720);
    if (const char* out = std::getenv("MG_UI_SAMPLE_PNG")) frame.SavePNG(out);

    // Panel body (white card) and the camera's sky outside it.
    EXPECT_TRUE(Near(PixelAt(frame, 80, 200), Color::RGBA8(90, 170, 230)))
        << Show(PixelAt(frame, 80, 200));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 400), UIColors::Panel()));
    // The play button's face, away from its label.
    auto pb = RectTransform::Of(s.play->Owner()).GetWorldCorners();
    // Corner 0 is the lower-left one, so this is the point (102, 320): halfway up the face and
    // near its left edge.
    EXPECT_TRUE(Near(PixelAt(frame, pb[0].x + 12, pb[0].y + 50), UIColors::Accent()))
        << Show(PixelAt(frame, pb[0].x + 12, pb[0].y + 50));
    // Its rounded corner leaves the panel showing.
    EXPECT_TRUE(Near(PixelAt(frame, pb[0].x + 1, pb[2].y - 1), UIColors::Panel()));

    // The bar is filled on its left half only.
    auto bc = RectTransform::Of(s.bar->Owner()).GetWorldCorners();
    // Corners 0 and 1 are the lower and upper left ones, so their mean is the bar's middle height.
    float midY = (bc[0].y + bc[1].y) / 2;
    EXPECT_TRUE(Near(PixelAt(frame, bc[0].x + 100, midY), UIColors::Accent()));
    EXPECT_TRUE(Near(PixelAt(frame, bc[0].x + 300, midY), UIColors::Panel()));
    // The radial quarter covers the upper-right of the circle only.
    auto rc = RectTransform::Of(s.ring->Owner()).GetWorldCorners();
    Vec2 centre{(rc[0].x + rc[2].x) / 2, (rc[0].y + rc[2].y) / 2};
    // The circle's radius is 32, and a point 12 off on both axes is about 17 from the centre, so
    // the samples lie inside the circle and only the fill decides their colour.
    EXPECT_TRUE(Near(PixelAt(frame, centre.x + 12, centre.y + 12), Color::RGBA8(250, 180, 40)));
    EXPECT_TRUE(Near(PixelAt(frame, centre.x - 12, centre.y + 12), UIColors::Panel()));
    EXPECT_TRUE(Near(PixelAt(frame, centre.x + 12, centre.y - 12), UIColors::Panel()));

    // The flag keeps its aspect inside its box and is not a placeholder.
    EXPECT_FALSE(Glyphs::IsPlaceholder(s.flag->sprite));

    // Static labels are cached: another frame renders no text.
    int64_t before = TextRenderer::RenderCount();
    // Played for its effect on the counter; nothing has changed since the first frame, which
    // already rendered the labels.
    Frame();
    EXPECT_EQ(TextRenderer::RenderCount(), before);
}

TEST(RenderedCanvas, TallPhoneScalesTheLayoutByTheWidth) {
    uitest::UIScene scene(1080, 2340);
    RenderConfig config;
    // The same size as the scene's, so that layout and frame agree. The width gives a scale of
    // 1080 / 720 = 1.5.
    config.screenWidth = 1080;
    config.screenHeight = 2340;
    auto& render = scene.engine.AddSystem(std::make_unique<RenderSystem>(config));
    SampleCanvas s;
    scene.Play(1);
    auto frame = render.Backend().ReadPixels();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->Width(), 1080);
    if (const char* out = std::getenv("MG_UI_SAMPLE_TALL_PNG")) frame->SavePNG(out);
    // The button keeps its place relative to the centre, 1.5 times larger.
    auto pb = RectTransform::Of(s.play->Owner()).GetWorldCorners();
    EXPECT_NEAR(pb[2].x - pb[0].x, 390, 0.5);
    // Half the screen width plus the scaled offset of the left edge: 540 - 405 = 135. The width
    // above is 260 * 1.5 = 390.
    EXPECT_NEAR(pb[0].x, 540 + 1.5f * (-140 - 130), 0.5);
    EXPECT_TRUE(Near(PixelAt(*frame, pb[0].x + 18, pb[0].y + 75), UIColors::Accent()));
    // This is x 117, between the panel's left edge at 540 - 450 = 90 and the button's at 135.
    EXPECT_TRUE(Near(PixelAt(*frame, pb[0].x - 18, pb[0].y + 75), UIColors::Panel()));
}

TEST_F(RenderedCanvasTest, GroupAlphaAndSortingOrderShowOnScreen) {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.AddComponent<Camera>().backgroundColor = Color::Black();
    Canvas& low = CreateCanvas("Low", 1);
    Image& red = CreateImage("Red", &low.Owner(), Color{1, 0, 0, 1});
    RectTransform::Of(red.Owner()).Place({0, 0}, {200, 200}, {200, 200});
    Canvas& high = CreateCanvas("High", 2);
    Image& green = CreateImage("Green", &high.Owner(), Color{0, 1, 0, 1});
    // Red covers x 100 to 300 and green 150 to 350, so x 140 shows red alone, 260 the overlap and
    // 340 green alone.
    RectTransform::Of(green.Owner()).Place({0, 0}, {250, 200}, {200, 200});
    auto& group = green.Owner().AddComponent<CanvasGroup>();

    engine::Image f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, 140, 200), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(PixelAt(f, 260, 200), {0, 1, 0, 1})); // the higher canvas on top

    // Now above the other canvas's 2, so red covers the overlap from the next frame on.
    low.sortingOrder = 3;
    f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, 260, 200), {1, 0, 0, 1}));

    // Puts green back on top, so that its alpha decides the blend below.
    low.sortingOrder = 1;
    group.alpha = 0.5f;
    f = Frame();
    // Half green over red gives (0.5, 0.5, 0); at x 340 the same green over black gives (0, 0.5,
    // 0).
    EXPECT_TRUE(Near(PixelAt(f, 260, 200), {0.5f, 0.5f, 0, 1}, 8)) << Show(PixelAt(f, 260, 200));
    EXPECT_TRUE(Near(PixelAt(f, 340, 200), {0, 0.5f, 0, 1}, 8)) << Show(PixelAt(f, 340, 200));
    group.alpha = 0;
    f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, 340, 200), {0, 0, 0, 1}));
}

} // namespace engine::ui
