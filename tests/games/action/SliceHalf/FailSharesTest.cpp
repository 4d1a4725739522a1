// A missed cut: the fail overlay covers the pieces and their labels, so the two shares show in
// a readout over the overlay, beside its card, for as long as the overlay does.
#include <gtest/gtest.h>

#include "SliceFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/action/SliceHalf/SliceHalfScene.h"
#include "shell/UIManager.h"

using namespace SliceHalf;
using engine::Rect;
using engine::Vec2;
using SliceHalf::testing::SliceScene;

namespace {

Rect ScreenRect(const engine::SceneObject& element) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(element);
    const auto corners = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    const Vec2 a = canvas->WorldToScreen(corners[0]), b = canvas->WorldToScreen(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool ReadoutShown() {
    SliceHalf::GameManager* gm = SliceHalf::GameManager::Instance();
    return gm && gm->failReadout && gm->failReadout->ActiveInHierarchy();
}

} // namespace

TEST(SliceHalfFailShares, AMissedCutShowsBothSharesBesideTheFailCard) {
    SliceScene scene;
    scene.Load(3);
    EXPECT_FALSE(ReadoutShown());
    // Near the top of the gem: a small cap against the rest.
    scene.Stroke({-2.9f, 1.3f}, {2.9f, 1.3f});
    ASSERT_TRUE(scene.FailShown());
    ASSERT_TRUE(ReadoutShown());
    SliceHalf::GameManager& gm = *SliceHalf::GameManager::Instance();
    EXPECT_EQ(gm.failShares->GetText(), scene.Label1() + "  \u00b7  " + scene.Label2());

    // Drawn over the shell's overlay, clear of its card, on the screen.
    UIManager& ui = *UIManager::Instance();
    EXPECT_GT(gm.failReadout->GetComponent<engine::ui::Canvas>()->sortingOrder,
              ui.canvas->sortingOrder);
    scene.Frames(20); // the card has popped in
    const Rect readout = ScreenRect(*gm.failShares->Owner().Parent());
    EXPECT_FALSE(Overlaps(readout, ScreenRect(*ui.fail->Find("Card"))));
    EXPECT_GE(readout.y, 0);

    // It goes with the overlay: the scene reloads the level a second after the cut.
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.FailShown(); }, 90));
    scene.Frames(2);
    EXPECT_FALSE(ReadoutShown());
}

TEST(SliceHalfFailShares, AnEvenCutShowsNoReadout) {
    SliceScene scene;
    scene.Load(0); // the square: a line through its centre halves it
    scene.Stroke({-2.8f, 0.6f}, {2.8f, -0.6f});
    EXPECT_EQ(scene.Label1(), "50%");
    EXPECT_FALSE(scene.FailShown());
    EXPECT_FALSE(ReadoutShown());
}
