// Presses on the shell's menu bar (a stand-in built from the same widgets) belong to the bar:
// a stroke that starts on it draws no line and cuts nothing, and the hint stays up.
#include <gtest/gtest.h>

#include "SliceFixture.h"
#include "engine/core/SceneObject.h"
#include "games/MenuBar.h"
#include "games/action/SliceHalf/SliceHalfScene.h"

using namespace SliceHalf;
using engine::Vec2;
using gametest::MenuBar;
using SliceHalf::testing::SliceScene;
using SliceHalf::testing::ToScreen;

namespace {

bool TouchOn() {
    TouchController* touch = TouchController::Instance();
    return touch && touch->Owner().ActiveInHierarchy();
}

class SliceMenuBar : public ::testing::Test {
  protected:
    // A stroke in screen pixels: press, `frames` moves, release, one more frame.
    void Stroke(Vec2 from, Vec2 to, int frames = 6) {
        scene.input->Press(0, from);
        scene.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            scene.input->Move(0, Vec2::LerpUnclamped(from, to, float(i) / frames));
            scene.Frames(1);
            lineShown =
                lineShown || TouchController::Instance()->points[0] != TouchController::kHidden;
        }
        scene.input->Release(0);
        scene.Frames(1);
    }

    SliceScene scene;
    MenuBar bar;
    bool lineShown = false;
};

} // namespace

TEST_F(SliceMenuBar, AStrokeFromTheBarThroughTheShapeCutsNothing) {
    scene.Load(0, /*firstVisit=*/true); // the square, centred on the origin
    engine::SceneObject* hint = GameManager::Instance()->tutorial.Get();
    ASSERT_TRUE(hint && hint->ActiveSelf());
    ASSERT_TRUE(MenuBar::OnBar(MenuBar::kSkip));
    const Vec2 centre = ToScreen({0, 0});
    for (Vec2 from : {MenuBar::kSkip, MenuBar::kSettings}) {
        // Straight through the middle of the square: the game would halve it.
        Stroke(from, from + (centre - from) * 2);
        EXPECT_FALSE(lineShown);
        EXPECT_TRUE(TouchOn());
        EXPECT_EQ(scene.Label1(), "");
        EXPECT_EQ(scene.StoredLevel(), 0);
        EXPECT_TRUE(hint->ActiveSelf());
    }
    // A tap on skip is the bar's click.
    scene.input->Tap(0, MenuBar::kSkip);
    scene.Frames(2);
    EXPECT_EQ(bar.SkipClicks(), 1);
    EXPECT_TRUE(hint->ActiveSelf());

    // The first stroke on the game closes the hint and cuts.
    scene.Stroke({-2.8f, 0.3f}, {2.8f, -0.3f});
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(scene.Label1(), "50%");
    EXPECT_EQ(scene.StoredLevel(), 1);
}

TEST(SliceMenuBarBot, StillPassesEveryLevelUnderTheBar) {
    SliceScene scene({.bots = true});
    MenuBar bar;
    for (int level = 0; level <= 12; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        scene.Load(level);
        ASSERT_TRUE(scene.StepUntil(
            [&] { return scene.StoredLevel() == level + 1 || scene.FailShown(); }, 120));
        EXPECT_FALSE(scene.FailShown());
        scene.StepUntil([&] { return scene.Scene() != kSceneName; }, 60 * 4);
    }
    EXPECT_EQ(bar.SkipClicks() + bar.SettingsClicks(), 0);
}
