// Presses on the shell's menu bar (a stand-in built from the same widgets) belong to the bar:
// they never aim or shoot, not even while held. (The shared suite checks the bar and the
// first-visit hint for every game.)
#include "DuelFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "games/MenuBar.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"

namespace ArrowDuel::testing {
namespace {

using engine::Vec2;
using gametest::MenuBar;

class ArrowDuelMenuBar : public ::testing::Test {
  protected:
    ArrowDuelMenuBar() = default;

    static engine::Vec3 Aim() {
        return Duel::Player().upperBody->GetTransform().LocalEulerAngles();
    }

    Duel duel;
    MenuBar bar;
};

struct BarPress {
    const char* name;
    Vec2 from, to;
    int skips; // clicks the skip button takes
};

const BarPress kBarPresses[] = {
    {"a tap on skip", MenuBar::kSkip, MenuBar::kSkip, 1},
    {"a press on skip pulled down into the field", MenuBar::kSkip,
     MenuBar::kSkip + Vec2{-150, -250}, 0},
    {"a press on settings pulled like a full shot", MenuBar::kSettings,
     MenuBar::kSettings + Vec2{-40, -300}, 0},
};

TEST_F(ArrowDuelMenuBar, PressesOnTheBarNeitherAimNorShoot) {
    duel.Load(0);
    duel.WaitReload();
    ASSERT_TRUE(MenuBar::OnBar(MenuBar::kSkip));
    ASSERT_TRUE(MenuBar::OnBar(MenuBar::kSettings));
    for (const BarPress& p : kBarPresses) {
        SCOPED_TRACE(p.name);
        const int skips = bar.SkipClicks();
        const engine::Vec3 aim = Aim();
        duel.Pull(p.from, p.to);
        EXPECT_EQ(Aim(), aim);
        duel.Release(p.to);
        duel.WaitReload();
        EXPECT_EQ(bar.SkipClicks() - skips, p.skips);
        EXPECT_EQ(Duel::Player().shootCount, 0);
        EXPECT_TRUE(Duel::ShotArrows().empty());
        EXPECT_EQ(duel.LogCount("game win"), 0);
    }
    // The next press on the game is a shot as usual.
    const Shot shot = duel.StrikingShot();
    duel.Shoot(shot.angle, shot.speed);
    EXPECT_EQ(Duel::Player().shootCount, 1);
    EXPECT_TRUE(duel.RunUntil([] { return Duel::Manager().isGameWon; }, 5));
}

TEST(ArrowDuelMenuBarBot, StillWinsEveryLevelUnderTheBar) {
    for (int level = 0; level <= 12; ++level) {
        Duel duel;
        MenuBar bar;
        duel.Load(level);
        auto& bot = engine::SceneObject::Create("Bot").AddComponent<ArrowDuelBot>();
        ASSERT_TRUE(duel.RunUntil([] { return Duel::Manager().isGameWon; }, 8))
            << "level " << level;
        EXPECT_EQ(bot.Shots(), 1) << "level " << level;
        EXPECT_EQ(bar.SkipClicks() + bar.SettingsClicks(), 0);
    }
}

} // namespace
} // namespace ArrowDuel::testing
