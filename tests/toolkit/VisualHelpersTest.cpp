/*
 * Checks helpers that measure objects, tint them and make colours, mostly by comparing results
 * worked out by hand. Size is tried on objects that each carry one kind of visual or collider,
 * since the component found decides how the extent is computed. The tint tests step the engine,
 * because painting happens at start or over several frames, while the colour conversions are plain
 * calls whose parsed results stay in a shared cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "ToolkitTest.h"
#include "engine/physics/BoxTrigger3D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pictures.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/ColorManager.h"
#include "toolkit/Constants.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/SetColor.h"

namespace {

// Uses the base engine fixture without the tween host, since nothing here runs a move.
class VisualHelpersTest : public toolkit_test::EngineTest {};

TEST_F(VisualHelpersTest, SizeTakesTheSpriteThenTheMeshBounds) {
    engine::SceneObject& s = Make("sprite");
    s.AddComponent<engine::SpriteRenderer>(engine::Pictures::Circle(200)); // 2 x 2 units
    s.GetTransform().SetLocalScale({3, 1, 1});
    engine::Vec3 size = ExtensionMethods::Size(s);
    // The 2 x 2 sprite is stretched by 3 along x alone, giving 6 x 2.
    EXPECT_FLOAT_EQ(size.x, 6.f);
    EXPECT_FLOAT_EQ(size.y, 2.f);

    engine::SceneObject& m = Make("mesh");
    auto mesh = std::make_shared<engine::Mesh>(
        engine::Mesh::Polygon({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}}));
    m.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
    size = ExtensionMethods::Size(m);
    EXPECT_FLOAT_EQ(size.x, 4.f);
    EXPECT_FLOAT_EQ(size.y, 1.f);
}

TEST_F(VisualHelpersTest, SizeOfCollidersInWorldUnits) {
    engine::SceneObject& box = Make("box");
    box.GetTransform().SetLocalScale({2, 2, 1});
    // The collider's size is local: 2 x 1 under a scale of 2 measures 4 x 2 in the world.
    box.AddComponent<engine::BoxCollider2D>().SetSize({2, 1});
    engine::Vec3 size = ExtensionMethods::Size(box);
    EXPECT_FLOAT_EQ(size.x, 4.f);
    EXPECT_FLOAT_EQ(size.y, 2.f);

    engine::SceneObject& turned = Make("turned");
    turned.GetTransform().SetLocalEulerAngles({0, 0, 90});
    turned.AddComponent<engine::BoxCollider2D>().SetSize({2, 1});
    size = ExtensionMethods::Size(turned);
    // A quarter turn swaps the sides, so 2 x 1 measures 1 x 2 along the world axes. The tolerance
    // absorbs rounding in the rotation.
    EXPECT_NEAR(size.x, 1.f, 1e-5f);
    EXPECT_NEAR(size.y, 2.f, 1e-5f);

    engine::SceneObject& circle = Make("circle");
    circle.GetTransform().SetLocalScale({1, 3, 1});
    circle.AddComponent<engine::CircleCollider2D>();
    // A circle stays round under uneven scale: the larger factor, 3, applies to both axes of the
    // default circle of diameter 1.
    EXPECT_EQ(ExtensionMethods::Size(circle), (engine::Vec3{3, 3, 0}));

    engine::SceneObject& edge = Make("edge");
    auto& e = edge.AddComponent<engine::EdgeCollider2D>();
    e.SetPoints({{-1, 0}, {1, 1}});
    e.SetEdgeRadius(0.5f);
    // The points span 2 x 1, and the radius of 0.5 adds to both ends of each axis, giving 3 x 2.
    EXPECT_EQ(ExtensionMethods::Size(edge), (engine::Vec3{3, 2, 0}));

    engine::SceneObject& cell = Make("cell");
    cell.AddComponent<engine::BoxTrigger3D>().size = {1, 2, 3};
    EXPECT_EQ(ExtensionMethods::Size(cell), (engine::Vec3{1, 2, 3}));
}

TEST_F(VisualHelpersTest, SetColorPaintsTheSharedMaterialAtStart) {
    auto material = std::make_shared<engine::Material>();
    engine::SceneObject& a = Make("a");
    a.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(), material);
    engine::SceneObject& b = Make("b");
    b.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(), material);
    a.AddComponent<SetColor>().color = {1, 0, 0, 1};
    EXPECT_EQ(material->color, engine::Color::White()); // not before it starts
    engine.Step();
    // Read through the other object, which has no SetColor: both renderers hold the same material,
    // so painting one recolours both.
    EXPECT_EQ(b.GetComponent<engine::MeshRenderer>()->material->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(VisualHelpersTest, SpriteColourOverTimeIncludesAlpha) {
    engine::SceneObject& host = Make("host");
    engine::SceneObject& s = Make("sprite");
    auto& sprite = s.AddComponent<engine::SpriteRenderer>(engine::Pictures::Circle(16));
    engine.Step();
    bool done = false;
    host.StartRoutine(
        ExtensionMethods::colorOverTimeRoutine(sprite, {0, 0, 0, 0}, 0.5f, [&] { done = true; }));
    StepTo(16);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(sprite.color.r, 0.5f, 1e-5f);
    // Begun in frame 1, the 30 frames end exactly here, with the callback already made and the
    // target reached without rounding error.
    StepTo(31);
    EXPECT_TRUE(done);
    EXPECT_EQ(sprite.color, (engine::Color{0, 0, 0, 0}));
}

TEST_F(VisualHelpersTest, HexColoursAreParsedOnceAndCached) {
    Make("colors").AddComponent<ColorManager>();
    // Eight digits carry alpha last, here 0x80 = 128 of 255. Six digits, as in the next check,
    // give full alpha, and either letter case is read.
    EXPECT_EQ(ColorManager::Color("00000080"), (engine::Color{0, 0, 0, 128 / 255.f}));
    EXPECT_EQ(ColorManager::Color("FFa500"), (engine::Color{1, 165 / 255.f, 0, 1}));
    // Counts these two colours alone, so the cache must hold no others when the test begins.
    EXPECT_EQ(ColorManager::colorCache().size(), 2u);
    // A deliberately false entry: getting green back proves that the text is not parsed again.
    ColorManager::colorCache()["00000080"] = {0, 1, 0, 1}; // served from the cache from now on
    EXPECT_EQ(ColorManager::Color("00000080"), (engine::Color{0, 1, 0, 1}));

    // A character that is no hex digit gives invalid_argument, a wrong length out_of_range.
    // "#FF0000" and "FF00001" both have seven characters, so the bad digit decides the first.
    EXPECT_THROW(ColorManager::Color("#FF0000"), std::invalid_argument);
    EXPECT_THROW(ColorManager::Color("GG0000"), std::invalid_argument);
    EXPECT_THROW(ColorManager::Color("FFF"), std::out_of_range);
    EXPECT_THROW(ColorManager::Color("FF00001"), std::out_of_range);
    EXPECT_EQ(ColorManager::colorCache().size(), 2u); // failures cache nothing

    // Integer components are divided by 255, so 51 becomes 0.2, and alpha is 1.
    EXPECT_EQ(ColorManager::Color(255, 0, 51), (engine::Color{1, 0, 0.2f, 1}));
    EXPECT_FLOAT_EQ(Constants::transitionTime + Constants::sleepTime, 1.f);
}

TEST_F(VisualHelpersTest, RandomColoursAreOpaqueWithComponentsBelow255) {
    std::set<int> reds;
    // Enough draws to meet each of the 255 values about 78 times if they are evenly spread, so a
    // missing one is practically ruled out.
    for (int i = 0; i < 20000; ++i) {
        engine::Color c = ColorManager::RandomColor();
        ASSERT_EQ(c.a, 1.f);
        for (float v : {c.r, c.g, c.b})
            ASSERT_LT(v, 1.f);
        // Undoes the division by 255; adding 0.5 rounds to the nearest integer, so a float
        // slightly under a whole number is not cut to the one below.
        reds.insert(static_cast<int>(c.r * 255.f + 0.5f));
    }
    EXPECT_EQ(reds.size(), 255u); // 0 to 254 all come out
}

} // namespace
