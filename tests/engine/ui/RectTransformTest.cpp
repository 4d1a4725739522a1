#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"

// Inside the namespace so that Image and Text name the widgets, not the render types.
namespace engine::ui {

namespace {
void ExpectCorners(const std::array<Vec3, 4>& c, Rect r, const char* what) {
    EXPECT_NEAR(c[0].x, r.x, 1e-3) << what;
    EXPECT_NEAR(c[0].y, r.y, 1e-3) << what;
    EXPECT_NEAR(c[2].x, r.x + r.width, 1e-3) << what;
    EXPECT_NEAR(c[2].y, r.y + r.height, 1e-3) << what;
    EXPECT_NEAR(c[1].x, r.x, 1e-3) << what; // upper-left
    EXPECT_NEAR(c[1].y, r.y + r.height, 1e-3) << what;
}
} // namespace

// A 720 x 1280 overlay canvas: world units are screen pixels.
class RectTransformTest : public ::testing::Test {
  protected:
    uitest::UIScene scene;
    Canvas& canvas = CreateCanvas("Canvas");
    SceneObject& parent = CreateElement("Parent", &canvas.Owner());
    RectTransform& prt = RectTransform::Of(parent);
    SceneObject& child = CreateElement("Child", &parent);
    RectTransform& rt = RectTransform::Of(child);

    void SetUp() override {
        // Parent: 400 x 200 centred on the screen, pivot at its lower-left corner.
        prt.SetPivot({0, 0});
        prt.Place({0.5f, 0.5f}, {-200, -100}, {400, 200});
    }
};

TEST_F(RectTransformTest, WorldCornersFollowAnchorsPivotAndSize) {
    ExpectCorners(prt.GetWorldCorners(), {160, 540, 400, 200}, "parent");
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect world;
    };
    Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {310, 615, 100, 50}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {450, 670, 100, 50}},
        {"lower-left pivot moved", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}, {165, 546, 10, 10}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {170, 560, 380, 160}},
        {"stretched across, fixed height",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {160, 710, 400, 30}},
    };
    for (auto& c : cases) {
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchored);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectCorners(rt.GetWorldCorners(), c.world, c.what);
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesOnly) {
    rt.Stretch(10, 20, 30, 40);
    EXPECT_EQ(rt.OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt.OffsetMax(), (Vec2{-30, -40}));
    ExpectCorners(rt.GetWorldCorners(), {170, 560, 360, 140}, "stretch");
    // The slide-in of the picture quiz: both offsets shifted left by 1000 keep the size.
    rt.SetOffsetMin({-1000, 0});
    rt.SetOffsetMax({-1000, 0});
    EXPECT_EQ(rt.Size(), (Vec2{400, 200}));
    ExpectCorners(rt.GetWorldCorners(), {-840, 540, 400, 200}, "shifted");
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    rt.Place({1, 1}, {-10, -10}, {20, 20});
    EXPECT_NEAR(child.GetTransform().Position().x, 550, 1e-3);
    prt.SetSizeDelta({600, 200});
    // The anchored position is kept; the world position follows the parent's right edge.
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{-10, -10}));
    EXPECT_NEAR(rt.GetWorldCorners()[2].x, 160 + 600 - 10 + 10, 1e-3);
}

TEST_F(RectTransformTest, DirectTransformMovesAreReadBack) {
    rt.Place({0.5f, 0.5f}, {0, 0}, {50, 50});
    // A drag sets the world position; the layout keeps it and reports the new anchor offset.
    child.GetTransform().SetPosition({400, 700, 0});
    EXPECT_NEAR(rt.AnchoredPosition().x, 400 - 360, 1e-3);
    EXPECT_NEAR(rt.AnchoredPosition().y, 700 - 640, 1e-3);
    scene.Play(1); // the frame's layout pass must not undo the move
    EXPECT_NEAR(child.GetTransform().Position().x, 400, 1e-3);
    EXPECT_NEAR(child.GetTransform().Position().y, 700, 1e-3);
}

TEST_F(RectTransformTest, ScaleAndRotationOfAncestorsApplyToCorners) {
    rt.Place({0.5f, 0.5f}, {0, 0}, {100, 50});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    // Scaled about the parent's pivot (its lower-left corner at 160, 540).
    ExpectCorners(rt.GetWorldCorners(), {160 + 2 * 150, 540 + 2 * 75, 200, 100}, "scaled");
    parent.GetTransform().SetLocalScale({1, 1, 1});
    child.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto c = rt.GetWorldCorners();
    // Turned a quarter counter-clockwise about its centre (360, 640).
    EXPECT_NEAR(c[0].x, 360 + 25, 1e-3);
    EXPECT_NEAR(c[0].y, 640 - 50, 1e-3);
}

} // namespace engine::ui
