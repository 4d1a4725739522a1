/*
 * Tests lines at two levels. The first tests call the geometry builder directly and check widths,
 * corners, texture coordinates and degenerate input on the vertices it returns. The later ones put
 * line components into a scene, render frames and sample pixels, covering world width, colours,
 * local points and shared materials. Vertices come in pairs, one pair for each cross-section, and
 * the index arithmetic in the geometry tests rests on that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Pictures.h"

using namespace engine;
using render_test::RenderTest;

namespace {

std::vector<Vertex> Build(std::vector<Vec2> pts, const LineStyle& style,
                          std::vector<int>* indices = nullptr) {
    std::vector<Vertex> v;
    std::vector<int> i;
    BuildLineGeometry(pts, style, v, i);
    if (indices) *indices = i;
    return v;
}

TEST(LineGeometry, WidthRunsFromStartToEndShapedByTheCurve) {
    struct Case {
        float start, end;
        Curve curve;
        float t, expected;
    };
    // The expected width is the blend of start and end at t, multiplied by the curve's value: for
    // 2 to 4 with a constant 0.5, t = 1 gives 4 * 0.5 = 2. A curve without keys leaves the width
    // unshaped, although it would evaluate to 0.
    const Case cases[] = {
        {2, 2, {}, 0.5f, 2},
        {1, 3, {}, 0, 1},
        {1, 3, {}, 1, 3},
        {1, 3, {}, 0.5f, 2},
        {2, 2, Curve::Linear(0, 0, 1, 1), 0.25f, 0.5f},
        {2, 4, Curve::Constant(0.5f), 1, 2},
        {2, 2, Curve::Constant(-1), 0.5f, 0}, // never negative
    };
    for (const Case& c : cases) {
        LineStyle s;
        s.startWidth = c.start, s.endWidth = c.end, s.widthCurve = c.curve;
        EXPECT_FLOAT_EQ(LineWidthAt(s, c.t), c.expected) << c.start << " " << c.end << " " << c.t;
    }
}

TEST(LineGeometry, StraightLineHasItsWidthAtBothEnds) {
    LineStyle s;
    s.startWidth = 2, s.endWidth = 4;
    std::vector<int> idx;
    auto v = Build({{0, 0}, {10, 0}}, s, &idx);
    // Two cross-sections of two vertices each, joined by two triangles. The first of each pair
    // lies on the left of the line's direction, half the width away.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(idx.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].position.y, 1);
    EXPECT_FLOAT_EQ(v[1].position.y, -1);
    EXPECT_FLOAT_EQ(v[2].position.y, 2);
    EXPECT_FLOAT_EQ(v[3].position.y, -2);
}

TEST(LineGeometry, SharpCornerMitersAndRoundCornerAddsVertices) {
    LineStyle s;
    s.startWidth = s.endWidth = 2;
    auto miter = Build({{0, 0}, {10, 0}, {10, 10}}, s);
    // The mitered corner is a single cross-section. The line turns left, so the odd vertex, on the
    // right, is the outer one.
    ASSERT_EQ(miter.size(), 6u);
    // The corner's outer point lies on the diagonal, sqrt(2) from the corner.
    EXPECT_NEAR(miter[3].position.x, 11, 1e-4f);
    EXPECT_NEAR(miter[3].position.y, -1, 1e-4f);
    EXPECT_NEAR(miter[2].position.x, 9, 1e-4f);
    EXPECT_NEAR(miter[2].position.y, 1, 1e-4f);

    s.cornerVertices = 4;
    auto round = Build({{0, 0}, {10, 0}, {10, 10}}, s);
    // With 4 corner vertices the corner takes 6 cross-sections instead of 1, hence 5 more pairs.
    // The loop below skips the first and last pairs, which are the line's ends.
    EXPECT_EQ(round.size(), miter.size() + 2 * 5);
    // Every outer corner vertex is exactly half the width from the corner.
    for (size_t k = 2; k + 2 < round.size(); k += 2)
        EXPECT_NEAR(Vec2::Distance(round[k + 1].position, {10, 0}), 1, 1e-4f);
}

TEST(LineGeometry, TileModeStartsEveryRepeatAtZero) {
    LineStyle s;
    s.textureMode = LineTextureMode::Tile;
    s.tileLength = 2;
    auto v = Build({{0, 0}, {10, 0}}, s);
    // 5 repeats: each has a start and an end cross-section.
    ASSERT_EQ(v.size(), 2u * 10);
    for (size_t k = 0; k < v.size(); k += 4) {
        EXPECT_FLOAT_EQ(v[k].uv.x, 0);
        EXPECT_FLOAT_EQ(v[k + 2].uv.x, 1);
        EXPECT_NEAR(v[k + 2].position.x - v[k].position.x, 2, 1e-4f);
    }
    // Stretch mode runs once over the whole length.
    s.textureMode = LineTextureMode::Stretch;
    auto st = Build({{0, 0}, {5, 0}, {10, 0}}, s);
    EXPECT_FLOAT_EQ(st.back().uv.x, 1);
    // Vertex 2 starts the middle cross-section, 5 of 10 units along.
    EXPECT_FLOAT_EQ(st[2].uv.x, 0.5f);
}

TEST(LineGeometry, DegenerateInputGivesNothing) {
    LineStyle s;
    EXPECT_TRUE(Build({}, s).empty());
    EXPECT_TRUE(Build({{1, 1}}, s).empty());
    EXPECT_TRUE(Build({{1, 1}, {1, 1}}, s).empty()); // repeated points are skipped
}

TEST_F(RenderTest, LineIsDrawnWithItsWorldWidthAndGradient) {
    AddCamera();
    auto& line = SceneObject::Create("line").AddComponent<LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line.SetWidth(1, 1); // 128 pixels
    line.SetColors(Color::RGBA8(255, 0, 0), Color::RGBA8(0, 0, 255));
    Image img = Frame();
    // The line runs 256 pixels either side of the centre, so these samples sit 16 pixels inside
    // its ends, where one colour dominates.
    render_test::Color32 left = render_test::PixelAt(img, 360 - 240, 640);
    render_test::Color32 right = render_test::PixelAt(img, 360 + 240, 640);
    EXPECT_GT(left.r, 200);
    EXPECT_GT(right.b, 200);
    // The half width is 64 pixels: 60 from the centre is still on the line, and 70, checked below,
    // is off it.
    EXPECT_GT(render_test::PixelAt(img, 360, 640 + 60).a, 0);
    EXPECT_GT(render_test::PixelAt(img, 360, 640 + 60).r +
                  render_test::PixelAt(img, 360, 640 + 60).b,
              200);
    EXPECT_PIXEL(img, 360, 640 + 70, (Color32{0, 0, 0, 255}));
    EXPECT_PIXEL(img, 360, 640 - 70, (Color32{0, 0, 0, 255}));
}

TEST_F(RenderTest, LocalLinePointsFollowTheirObject) {
    AddCamera();
    auto& obj = SceneObject::Create("line");
    auto& line = obj.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, -1, 0}, {0, 1, 0}});
    line.SetWidth(0.25f, 0.25f);
    obj.GetTransform().SetPosition({1, 0, 0});
    Image img = Frame();
    EXPECT_PIXEL(img, 360 + 128, 640, (Color32{255, 255, 255, 255}));
    EXPECT_PIXEL(img, 360, 640, (Color32{0, 0, 0, 255}));
    auto world = line.WorldPositions();
    EXPECT_FLOAT_EQ(world[1].x, 1);
    EXPECT_FLOAT_EQ(world[1].y, 1);
}

TEST_F(RenderTest, PositionAccessorsIgnoreOutOfRangeIndices) {
    auto& line = SceneObject::Create("line").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 4, 0});
    // Writing past the end is ignored and does not grow the line. Reading out of range gives a
    // zero vector, and a negative count is taken as 0.
    line.SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), (Vec3{3, 4, 0}));
    EXPECT_EQ(line.GetPosition(-1), (Vec3{}));
    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
}

} // namespace

namespace {

TEST_F(RenderTest, LinesSharingAMaterialChangeTogether) {
    AddCamera();
    auto material = std::make_shared<Material>();
    material->color = Color::RGBA8(0, 255, 0);
    for (float y : {-1.f, 1.f}) {
        auto& line = SceneObject::Create("line").AddComponent<LineRenderer>();
        line.SetPositions({{-2, y, 0}, {2, y, 0}});
        line.SetWidth(0.5f, 0.5f);
        // Both lines hold the same material object, so the colour change below reaches them
        // without either line being touched.
        line.material = material;
    }
    Image img = Frame();
    EXPECT_PIXEL(img, 360, 640 - 128, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(img, 360, 640 + 128, (Color32{0, 255, 0, 255}));
    material->color = Color::RGBA8(255, 0, 255);
    img = Frame();
    EXPECT_PIXEL(img, 360, 640 - 128, (Color32{255, 0, 255, 255}));
    EXPECT_PIXEL(img, 360, 640 + 128, (Color32{255, 0, 255, 255}));
}

} // namespace
