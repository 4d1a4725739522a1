// Presses on the shell's menu bar (a stand-in built from the same widgets) belong to the bar:
// they neither launch the lander nor fire a rocket, while a finger on the game still flies.
// (The shared suite checks the bar's taps and drags and the hint for every game.)
#include "MarsFixture.h"
#include "games/MenuBar.h"
#include "games/action/Mars/MarsBot.h"

namespace Mars::test {
namespace {

using engine::Vec2;
using gametest::MenuBar;

class MarsMenuBar : public MarsSceneTest {
  protected:
    MarsMenuBar() : MarsSceneTest({.menuBar = true}) {}
    MenuBar& bar = *play.Bar();
};

TEST_F(MarsMenuBar, AHeldPressOnTheBarNeitherLaunchesNorFires) {
    Load(3, true);
    Seconds(0.5);
    ASSERT_TRUE(MenuBar::OnBar(MenuBar::kSkip));
    const Vec2 rest = Body().Position();
    for (Vec2 at : {MenuBar::kSkip, MenuBar::kSettings}) {
        input->Press(0, at);
        int firingFrames = 0;
        for (int i = 0; i < 30; ++i) {
            engine->Step();
            firingFrames += Lander().FiringRight() || Lander().FiringLeft();
        }
        EXPECT_EQ(firingFrames, 0);
        input->ReleaseAt(0, at);
        Seconds(0.2);
        EXPECT_EQ(Lander().GetState(), State::Landed);
        EXPECT_NEAR(Body().Position().x, rest.x, 1e-3f);
        EXPECT_NEAR(Body().Position().y, rest.y, 0.03f);
        EXPECT_TRUE(Manager().tutorial->ActiveSelf());
    }
    EXPECT_EQ(bar.SkipClicks(), 1);
    EXPECT_EQ(bar.SettingsClicks(), 1);

    // A finger on the game while another holds the skip button launches and fires as usual;
    // the first game press also closes the hint.
    input->Press(0, MenuBar::kSkip);
    engine->Step();
    input->Press(1, {540, 600});
    engine->Step();
    EXPECT_EQ(Lander().GetState(), State::Flying);
    EXPECT_TRUE(Lander().FiringRight());
    EXPECT_FALSE(Lander().FiringLeft());
    input->Release(0);
    input->Release(1);
    engine->Step();
}

class MarsMenuBarBot : public MarsMenuBar, public ::testing::WithParamInterface<int> {};

TEST_P(MarsMenuBarBot, StillLandsUnderTheBar) {
    const int level = GetParam();
    Load(level, level == 0);
    engine::SceneObject::Create("Bot").AddComponent<MarsBot>();
    ASSERT_TRUE(StepUntil([&] { return Manager().LevelEnded(); }, 60 * 40)) << "level " << level;
    EXPECT_TRUE(Won()) << "level " << level;
    EXPECT_EQ(bar.SkipClicks() + bar.SettingsClicks(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, MarsMenuBarBot, ::testing::Range(0, 13));

} // namespace
} // namespace Mars::test
