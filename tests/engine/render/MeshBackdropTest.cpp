// A still backdrop mesh, drawn once into a picture of the screen and copied after, gives the
// pixels of drawing the mesh every frame: on its first frame, on the frames after, and after
// each thing it is drawn from changes (the picture must be made again, not copied stale).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderTest;

namespace {

// An opaque wall with soft translucent glows over it, the kind of layer worth keeping; the
// background shows on its right.
Mesh Wall(Color glow) {
    Mesh m = Mesh::Polygon({{-5, -7, 0}, {2, -7, 0}, {2, 7, 0}, {-5, 7, 0}});
    m.colors = {Color::RGBA8(28, 24, 74), Color::RGBA8(28, 24, 74), Color::RGBA8(92, 52, 128),
                Color::RGBA8(92, 52, 128)};
    for (Vec2 c : {Vec2{-1.3f, 2.1f}, Vec2{0.8f, -1.7f}}) {
        const int centre = static_cast<int>(m.vertices.size());
        m.vertices.push_back({c.x, c.y, 0});
        m.colors.push_back(glow);
        constexpr int kSides = 24;
        for (int i = 0; i < kSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSides;
            m.vertices.push_back({c.x + 2.3f * std::cos(a), c.y + 1.6f * std::sin(a), 0});
            m.colors.push_back({glow.r, glow.g, glow.b, 0});
        }
        for (int i = 0; i < kSides; ++i)
            m.triangles.insert(m.triangles.end(),
                               {centre, centre + 1 + i, centre + 1 + (i + 1) % kSides});
    }
    return m;
}

TEST_F(RenderTest, BackdropMeshGivesThePixelsOfDrawingItEveryFrame) {
    Camera& camera = AddCamera(Color::RGBA8(10, 20, 30), 6.4f);
    auto& wall = SceneObject::Create("wall").AddComponent<MeshRenderer>();
    wall.SetMesh(Wall(Color(1, 0.86f, 0.62f, 0.9f))); // nearly opaque in the middle
    wall.sortingOrder = -100;
    // Something drawn over it every frame.
    auto& ball = SceneObject::Create("ball").AddComponent<SpriteRenderer>(
        Pictures::Circle(64), Color(1, 0.5f, 0.2f, 0.7f));
    ball.GetTransform().SetPosition({0.3f, 0.4f, 0});

    struct Step {
        const char* what;
        std::function<void()> change;
        bool shows = true; // the frame differs from the last step's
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
        {"the mesh moved",
         [&] {
             wall.GetTransform().SetPosition({0.5f, 0.25f, 0});
         }},
        {"the mesh turned", [&] { wall.GetTransform().SetRotation(Quat::Euler(0, 0, 9)); }},
        {"the tint changed", [&] { wall.color = Color(0.6f, 1, 0.8f, 1); }},
        {"a new mesh", [&] { wall.SetMesh(Wall(Color(0.4f, 0.8f, 1, 0.5f))); }},
    };
    Image before;
    for (const Step& step : steps) {
        step.change();
        wall.backdrop = true;
        const Image kept = Frame();
        wall.backdrop = false;
        const Image drawn = Frame();
        EXPECT_TRUE(kept.Pixels() == drawn.Pixels()) << step.what;
        if (step.shows) {
            EXPECT_FALSE(drawn.Pixels() == before.Pixels()) << step.what << ": nothing shows";
        }
        before = drawn;
    }
}

} // namespace
