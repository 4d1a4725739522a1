// Presses on the shell's menu bar (a stand-in built from the same widgets) belong to the bar:
// a swipe that starts on it rolls nothing and leaves the first-visit hint up.
#include "RollerFixture.h"
#include "games/MenuBar.h"
#include "games/puzzle/RollerPaint/RollerPaintBot.h"
#include "games/puzzle/RollerPaint/UIController.h"

namespace RollerPaint::test {
namespace {

using engine::Vec2;
using gametest::MenuBar;

class RollerMenuBar : public RollerScene {
  protected:
    RollerMenuBar() : RollerScene({.menuBar = true}) {}
    bool HintShown() const {
        UIController* ui = UIController::Instance();
        return ui && ui->tutorialHolder && ui->tutorialHolder->ActiveSelf();
    }
    MenuBar& bar = *play.Bar();
};

TEST_F(RollerMenuBar, ASwipeFromTheBarRollsNothing) {
    Load(0, true);
    engine.RunFrames(3);
    ASSERT_TRUE(MenuBar::OnBar(MenuBar::kSkip));
    ASSERT_TRUE(HintShown());
    const Cell start = BallCell();
    const float len = 3 * InputController::Instance()->Step;
    // Swipes in every direction that start on either button (up rolls on the game).
    for (Vec2 from : {MenuBar::kSkip, MenuBar::kSettings})
        for (Vec2 d : {Vec2{0, 1}, Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, -1}}) {
            Swipe(d * len, from);
            StepUntil([] { return !InputController::Instance()->isMoving; });
            EXPECT_EQ(BallCell(), start);
            EXPECT_FALSE(InputController::Instance()->isMoving);
        }
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(PaintedCount(), 1); // only the start tile

    // A swipe on the game closes the hint and rolls at once.
    Roll(0, 1);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(BallCell(), (Cell{1, 4}));
}

class RollerMenuBarBot : public RollerMenuBar, public ::testing::WithParamInterface<int> {};

TEST_P(RollerMenuBarBot, StillPaintsTheGridUnderTheBar) {
    const int level = GetParam();
    Load(level, level == 0);
    engine::SceneObject::Create("Bot").AddComponent<RollerPaintBot>();
    EXPECT_TRUE(StepUntil([this] { return Won(); }, 60 * 60)) << "level " << level;
    EXPECT_EQ(bar.SkipClicks() + bar.SettingsClicks(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, RollerMenuBarBot, ::testing::Range(0, 13));

} // namespace
} // namespace RollerPaint::test
