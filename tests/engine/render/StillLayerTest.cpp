// Still pieces drawn once into a picture and copied after give the pixels of drawing the pieces
// every frame: on the first frame, on frames after, and after each thing they are drawn from
// changes (the picture must be made again, not copied stale). A frame with nothing changed
// draws no new picture, and a piece taken shows once, not twice.
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/render/Draw.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderTest;

namespace {

SpriteRenderer& AddSprite(const char* name, Sprite sprite, Color color, int order, Vec3 at) {
    auto& r = SceneObject::Create(name).AddComponent<SpriteRenderer>(std::move(sprite), color);
    r.sortingOrder = order;
    r.GetTransform().SetPosition(at);
    return r;
}

TEST_F(RenderTest, StillLayerGivesThePixelsOfDrawingItsPiecesEveryFrame) {
    Camera& camera = AddCamera(Color::RGBA8(10, 20, 30), 6.4f);
    // A gradient not quite covering the screen, translucent discs over it and a mesh between.
    auto& sky = AddSprite(
        "still sky",
        Pictures::Gradient(40, 80, Color::RGBA8(250, 190, 140), Color::RGBA8(40, 60, 120)),
        Color::White(), -100, {-0.4f, 0, 0});
    sky.sprite.pixelsPerUnit = 7;
    auto& hill = AddSprite("still hill", Pictures::Circle(300), Color(0.9f, 0.6f, 0.5f, 0.6f), -90,
                           {1.2f, -2.5f, 0});
    auto& sun =
        AddSprite("still sun", Pictures::Circle(120), Color(1, 1, 0.9f, 0.8f), -95, {-1, 2, 0});
    auto& wall = SceneObject::Create("still wall").AddComponent<MeshRenderer>();
    wall.SetMesh(Mesh::Polygon({{-2, -4, 0}, {1, -4, 0}, {0, -1, 0}}));
    wall.color = Color(0.2f, 0.8f, 0.4f, 0.7f);
    wall.sortingOrder = -92;
    // Not a piece: drawn over the picture every frame.
    AddSprite("ball", Pictures::Circle(64), Color(1, 0.5f, 0.2f, 0.7f), 0, {0.3f, 0.4f, 0});

    auto& layer = SceneObject::Create("layer").AddComponent<StillLayer>();
    layer.sortingOrder = -1000;
    layer.TakeAll([](const Renderer& r) { return r.Owner().Name().starts_with("still"); });

    SpriteRenderer* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool bakes = true; // a new picture is due
    };
    const Step steps[] = {
        {"the first frame", [] {}},
        {"a frame with nothing changed", [] {}, false},
        {"the camera moved",
         [&] {
             camera.GetTransform().SetPosition({0.37f, -0.21f, -10});
         }},
        {"the view zoomed", [&] { camera.orthographicSize = 5.3f; }},
        {"the background changed", [&] { camera.backgroundColor = Color::RGBA8(200, 0, 0); }},
        {"a piece moved",
         [&] {
             hill.GetTransform().SetPosition({0.5f, -2, 0});
         }},
        {"a piece turned", [&] { sky.GetTransform().SetRotation(Quat::Euler(0, 0, 7)); }},
        {"a piece's tint changed", [&] { sun.color = Color(0.3f, 0.9f, 1, 0.5f); }},
        {"a piece's picture changed", [&] { sun.sprite = Pictures::RoundedRect(120, 80, 20); }},
        {"a piece's object went inactive", [&] { hill.Owner().SetActive(false); }},
        {"a piece came back", [&] { hill.Owner().SetActive(true); }},
        {"a piece was made later",
         [&] {
             late = &AddSprite("still late", Pictures::Circle(90), Color(0.1f, 0.2f, 0.9f, 0.5f),
                               -91, {-1.5f, -1, 0});
             layer.Take(*late);
         }},
        // Gone at the end of the frame it is destroyed in (drawn in that one as usual).
        {"a piece was destroyed",
         [&] {
             sun.Owner().Destroy();
             Frame();
         }},
    };
    for (const Step& step : steps) {
        step.change();
        const int bakes = layer.Bakes();
        const Image kept = Frame();
        EXPECT_EQ(layer.Bakes(), bakes + (step.bakes ? 1 : 0)) << step.what;
        // The same pieces drawn by the frame itself.
        layer.SetEnabled(false);
        for (Renderer* r : layer.Pieces())
            r->SetEnabled(true);
        const Image drawn = Frame();
        for (Renderer* r : layer.Pieces())
            r->SetEnabled(false);
        layer.SetEnabled(true);
        EXPECT_TRUE(kept.Pixels() == drawn.Pixels()) << step.what;
    }
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->Enabled()); // drawn by the layer only
    EXPECT_EQ(layer.Pieces().size(), 4u);
}

} // namespace

// Frames nobody reads are not drawn (headless runs): the layer makes no picture in them, and the
// next frame that is drawn makes it, with the same pixels.
TEST_F(RenderTest, StillLayerMakesNoPictureInAFrameNobodyReads) {
    Camera& camera = AddCamera(Color::RGBA8(10, 20, 30), 6.4f);
    AddSprite("still hill", Pictures::Circle(300), Color(0.9f, 0.6f, 0.5f, 0.6f), -90,
              {1.2f, -2.5f, 0});
    auto& layer = SceneObject::Create("layer").AddComponent<StillLayer>();
    layer.TakeAll([](const Renderer& r) { return r.Owner().Name().starts_with("still"); });
    const Image first = Frame();
    EXPECT_EQ(layer.Bakes(), 1);
    // The camera moves while nobody reads: the picture is out of date and not made again.
    RenderBackend& backend = render->Backend();
    camera.GetTransform().SetPosition({0.5f, 0, -10});
    for (int i = 0; i < 2; ++i) {
        backend.SetFramesRead(false);
        backend.BeginFrame(camera.backgroundColor);
        layer.Draw(RenderContext(backend, camera));
        backend.SetFramesRead(true);
    }
    EXPECT_EQ(layer.Bakes(), 1);
    camera.GetTransform().SetPosition({0, 0, -10});
    const Image again = Frame();
    EXPECT_EQ(layer.Bakes(), 2);
    EXPECT_TRUE(first.Pixels() == again.Pixels());
}
