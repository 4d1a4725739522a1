/*
 * Draws small scenes through the render fixture and reads single pixels back to see which thing
 * ended up on top. A table of red and blue squares at one spot covers sprite sorting; the later
 * tests cover screen layers under overlays, an overlay removed in mid-frame, and two cameras with
 * culling masks. Most probes read (360, 640), the middle of a 720 x 1280 frame, where the centred
 * squares and rectangles overlap.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderTest;

namespace {

const Color kRed = Color::RGBA8(255, 0, 0);
const Color kBlue = Color::RGBA8(0, 0, 255);

// x and y stay 0, so two squares cover each other fully and only the sort keys decide the colour
// seen. The order of calls matters too, as it settles a full tie.
SpriteRenderer& Square(const char* name, Color color, int layer, int order, float z) {
    auto& o = SceneObject::Create(name);
    o.GetTransform().SetPosition({0, 0, z});
    o.GetTransform().SetLocalScale({25, 25, 1}); // 1 x 1 unit from the 4-pixel white picture
    auto& r = o.AddComponent<SpriteRenderer>(Pictures::White(), color);
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
}

struct SortCase {
    const char* name;
    int redLayer, redOrder;
    float redZ;
    int blueLayer, blueOrder;
    float blueZ;
    bool redOnTop; // red is created first
};

// The rows fix the precedence: layer, then order, then depth, then creation. In the second row red
// has order -5 against 10 but layer 1 against 0, and still wins. A smaller z is nearer the camera.
const SortCase kCases[] = {
    {"higher order wins", 0, 1, 0, 0, 0, 0, true},
    {"higher layer beats order", 1, -5, 0, 0, 10, 0, true},
    {"lower layer loses", -1, 0, 0, 0, 0, 0, false},
    {"nearer the camera wins a tie", 0, 0, -1, 0, 0, 1, true},
    {"farther loses a tie", 0, 0, 2, 0, 0, 1, false},
    {"order beats depth", 0, 1, 5, 0, 0, -5, true},
    {"full tie: created later wins", 0, 0, 0, 0, 0, 0, false},
};

class Sorting : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, DecidesWhatIsOnTop) {
    const SortCase& c = GetParam();
    AddCamera();
    Square("red", kRed, c.redLayer, c.redOrder, c.redZ);
    Square("blue", kBlue, c.blueLayer, c.blueOrder, c.blueZ);
    Image img = Frame();
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_PIXEL(img, 360, 640, (c.redOnTop ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255}));
}

// Test names may hold only letters, digits and underscores, so "higher order wins" becomes
// "higher_order_wins". Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, Sorting, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// A screen layer found as a component.
struct TestLayer : Component, ScreenLayer {
    int order;
    Color color;
    TestLayer(int o, Color c) : order(o), color(c) {}
    int LayerOrder() const override { return order; }
    void DrawLayer(RenderBackend& backend) override {
        // Spans x 300 to 420 and y 600 to 680, so the probe at (360, 640) falls inside.
        backend.FillRect({300, 600, 120, 80}, color);
    }
};

TEST_F(RenderTest, ScreenLayersDrawOverTheWorldInLayerOrder) {
    AddCamera();
    Square("world", kRed, 100, 100, 0);
    auto& ui = SceneObject::Create("ui");
    ui.AddComponent<TestLayer>(5, kBlue);
    // Added last but with the lower order: blue on top shows that the order decides, not the
    // adding.
    ui.AddComponent<TestLayer>(-3, Color::RGBA8(0, 255, 0));
    Image img = Frame();
    EXPECT_PIXEL(img, 360, 640, (Color32{0, 0, 255, 255}));
    // An overlay with a higher order covers the layers; removing it uncovers them.
    int id = render->AddOverlay(10, [](RenderBackend& b) {
        b.FillRect({0, 0, 720, 1280}, Color::White());
    });
    img = Frame();
    EXPECT_PIXEL(img, 360, 640, (Color32{255, 255, 255, 255}));
    render->RemoveOverlay(id);
    ui.SetActive(false);
    img = Frame();
    EXPECT_PIXEL(img, 360, 640, (Color32{255, 0, 0, 255}));
}

TEST_F(RenderTest, OverlayMayRemoveAnotherOverlayWhileDrawing) {
    AddCamera();
    int second = 0;
    // Captured by reference: the id is still 0 here and is filled in before the frame runs this.
    // The removal must count within the same frame, or white would cover the probe.
    render->AddOverlay(1, [&](RenderBackend&) { render->RemoveOverlay(second); });
    second = render->AddOverlay(2, [](RenderBackend& b) {
        b.FillRect({0, 0, 720, 1280}, Color::White());
    });
    Image img = Frame();
    EXPECT_PIXEL(img, 10, 10, (Color32{0, 0, 0, 255}));
}

TEST_F(RenderTest, CamerasDrawByDepthAndSkipCulledLayers) {
    Camera& back = AddCamera(Color::RGBA8(0, 255, 0));
    back.depth = 0;
    auto& frontObj = SceneObject::Create("front camera");
    frontObj.GetTransform().SetPosition({0, 0, -10});
    auto& front = frontObj.AddComponent<Camera>();
    front.depth = 1;
    front.clearBackground = false;
    // Bit 3 matches the blue square's SetLayer(3), so this camera skips red.
    front.cullingMask = 1u << 3;
    auto& red = Square("red", kRed, 0, 0, 0);
    red.Owner().SetLayer(0);
    auto& blue = Square("blue", kBlue, 0, 0, 0);
    blue.Owner().SetLayer(3);
    blue.Owner().GetTransform().SetPosition({2, 0, 0});
    back.cullingMask = 1u << 0;
    Image img = Frame();
    EXPECT_PIXEL(img, 360, 640, (Color32{255, 0, 0, 255}));       // drawn by the back camera
    // Two units to the right is 256 pixels, at 128 pixels a unit.
    EXPECT_PIXEL(img, 360 + 256, 640, (Color32{0, 0, 255, 255})); // by the front one only
    EXPECT_PIXEL(img, 50, 50, (Color32{0, 255, 0, 255}));         // the front one did not clear
    EXPECT_EQ(render->RenderersDrawn(), 2);
}

} // namespace
