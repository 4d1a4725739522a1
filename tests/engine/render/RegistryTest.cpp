/*
 * Checks which components the registries list and in what order renderers that tie are drawn. The
 * drawing tests stack equal squares at the centre of the view and read the middle pixel, so the
 * colour there names the renderer drawn last. Others query the registry directly, where being
 * listed as live and being counted in its size are separate things: disabling changes the first,
 * destruction both, at different moments. Registries belong to the running engine, so the test
 * that compares two engines makes its own instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Pictures.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderTest;

namespace {

const Color32 kRed32{255, 0, 0, 255}, kGreen32{0, 255, 0, 255}, kBlue32{0, 0, 255, 255};

// Top() steps the engine by a whole frame, so each check of a colour also runs the updates and
// carries out pending destruction.
class Registry : public RenderTest {
  protected:
    // The colour on top in the middle of the next frame.
    std::string Top() { return render_test::Describe(render_test::PixelAt(Frame(), 360, 640)); }
};
// Colours are compared as text such as "(255,0,0,255)", so a failed check prints the colour it
// found.
const std::string kRed = render_test::Describe(kRed32);
const std::string kGreen = render_test::Describe(kGreen32);
const std::string kBlue = render_test::Describe(kBlue32);

// A unit square at the origin; all of them tie on layer, order and depth.
SpriteRenderer& Square(const char* name, Color color, SceneObject* parent = nullptr) {
    auto& o = SceneObject::Create(name, parent);
    // The scale of 25 brings the white picture to one unit. At the fixture's 128 pixels per unit
    // the square covers 64 pixels either side of the centre, where Top() reads.
    o.GetTransform().SetLocalScale({25, 25, 1});
    return o.AddComponent<SpriteRenderer>(Pictures::White(), color);
}

// T is named by the caller and is the registered base type, so a SpriteRenderer pointer converts
// to Renderer before the addresses are compared.
template <class T> bool Listed(const T* member) {
    auto live = ComponentRegistry<T>::Live();
    return std::find(live.begin(), live.end(), member) != live.end();
}

// The smallest possible screen layer. It draws nothing and serves to show that a component is also
// registered under an interface it implements.
struct Layer : Component, ScreenLayer {
    int LayerOrder() const override { return 0; }
    void DrawLayer(RenderBackend&) override {}
};

TEST_F(Registry, TiedRenderersKeepCreationOrderWhenEnabledAgain) {
    AddCamera();
    auto& red = Square("red", Color::RGBA8(255, 0, 0));
    auto& green = Square("green", Color::RGBA8(0, 255, 0));
    auto& blue = Square("blue", Color::RGBA8(0, 0, 255));
    EXPECT_EQ(Top(), kBlue); // created last, drawn last
    blue.SetEnabled(false);
    EXPECT_EQ(Top(), kGreen);
    // Enabled again, red goes back under the others, not on top of them.
    red.SetEnabled(false);
    // A full frame passes without red, so enabling it again is a real return to the list and not a
    // change undone before anything was drawn.
    Frame();
    red.SetEnabled(true);
    EXPECT_EQ(Top(), kGreen);
    // The owner is switched off before the component is switched on: an enabled component on an
    // inactive object must stay hidden until the object is active too.
    blue.Owner().SetActive(false);
    blue.SetEnabled(true);
    EXPECT_EQ(Top(), kGreen);
    blue.Owner().SetActive(true);
    EXPECT_EQ(Top(), kBlue);
    green.Destroy();
    blue.Destroy();
    EXPECT_EQ(Top(), kRed);
}

TEST_F(Registry, DisabledAndDestroyedComponentsLeaveTheirRegistries) {
    Camera& cam = AddCamera();
    auto& holder = SceneObject::Create("holder");
    auto& sprite = Square("sprite", Color::White(), &holder);
    auto& mask = holder.AddComponent<SpriteMask>(Pictures::White());
    auto& layer = holder.AddComponent<Layer>();
    // Taken while everything is enabled; the sizes after destruction are measured against it.
    const size_t renderers = ComponentRegistry<Renderer>::Size();
    EXPECT_TRUE(Listed<Renderer>(&sprite));
    EXPECT_TRUE(Listed<Camera>(&cam));
    EXPECT_TRUE(Listed<SpriteMask>(&mask));
    EXPECT_TRUE(Listed<ScreenLayer>(&layer));

    // Disabled, or under an inactive parent: out of the lists that are drawn.
    sprite.SetEnabled(false);
    cam.SetEnabled(false);
    mask.SetEnabled(false);
    layer.SetEnabled(false);
    EXPECT_FALSE(Listed<Renderer>(&sprite));
    EXPECT_FALSE(Listed<Camera>(&cam));
    EXPECT_FALSE(Listed<SpriteMask>(&mask));
    EXPECT_FALSE(Listed<ScreenLayer>(&layer));
    EXPECT_EQ(Camera::Main(), nullptr);
    sprite.SetEnabled(true);
    cam.SetEnabled(true);
    // The sprite sits on a child of holder and disappears with its parent. The camera has an
    // object of its own and stays the main one.
    holder.SetActive(false);
    EXPECT_FALSE(Listed<Renderer>(&sprite));
    EXPECT_EQ(Camera::Main(), &cam);
    holder.SetActive(true);
    EXPECT_TRUE(Listed<Renderer>(&sprite));

    // Destroyed: out at once, and gone from the registry at the end of the frame.
    sprite.Destroy();
    EXPECT_FALSE(Listed<Renderer>(&sprite));
    // Destroy takes the sprite off the live list at once, but the size still counts it until Step
    // finishes the frame.
    EXPECT_EQ(ComponentRegistry<Renderer>::Size(), renderers);
    engine.Step();
    EXPECT_EQ(ComponentRegistry<Renderer>::Size(), renderers - 1);
    const size_t masks = ComponentRegistry<SpriteMask>::Size();
    const size_t layers = ComponentRegistry<ScreenLayer>::Size();
    // The mask and layer have been disabled since the checks above and are still counted, so the
    // size includes disabled components. Destroying their object removes both.
    holder.Destroy();
    engine.Step();
    EXPECT_EQ(ComponentRegistry<SpriteMask>::Size(), masks - 1);
    EXPECT_EQ(ComponentRegistry<ScreenLayer>::Size(), layers - 1);
}

// Made after the updates, before drawing: drawn in that frame, before its creation hooks ran.
struct LateSpawner : Behaviour {
    void LateUpdate() override {
        // Without the flag a new square would be added every frame.
        if (!done) Square("late", Color::RGBA8(0, 0, 255));
        done = true;
    }
    bool done = false;
};

TEST_F(Registry, ObjectMadeLateInTheFrameDrawsInThatFrame) {
    AddCamera();
    Square("early", Color::RGBA8(255, 0, 0));
    SceneObject::Create("spawner").AddComponent<LateSpawner>();
    // Blue ties with the older red square and was created later, so it is on top, provided it is
    // drawn in the very frame that made it.
    EXPECT_EQ(Top(), kBlue);
}

TEST(ComponentRegistry, EachEngineStartsWithItsOwn) {
    {
        // The inner scope destroys the first engine before the second one is built.
        Engine first{EngineConfig{}};
        Square("a", Color::White());
        Square("b", Color::White());
        EXPECT_EQ(ComponentRegistry<Renderer>::Size(), 2u);
    }
    Engine second{EngineConfig{}};
    EXPECT_EQ(ComponentRegistry<Renderer>::Size(), 0u);
    auto& c = Square("c", Color::White());
    // Comparing the whole list shows that c is its only member and nothing remains from a or b.
    EXPECT_EQ(ComponentRegistry<Renderer>::Live(), std::vector<Renderer*>{&c});
}

} // namespace
