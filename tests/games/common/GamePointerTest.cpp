// The game's view of the pointer: presses on the shell's overlay are the shell's, presses on
// the game's own canvas are the game's.
#include <gtest/gtest.h>

#include "KitScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UISystem.h"

namespace kittest {
namespace {

using gametest::MenuBar;

TEST(GamesPointer, APressOnTheGamesOwnCanvasIsTheGames) {
    KitScene play;
    play.Load(0);
    ASSERT_NE(engine::ui::UISystem::Raycast(kGameWidget).graphic, nullptr);
    play.Press(kGameWidget);
    play.Frames(1);
    // The engine marks the press as the UI's; the game still gets it.
    EXPECT_TRUE(engine::Input::PointerBeganOverUI());
    play.Frames(2);
    play.Release();
    play.Frames(1);
    const PointerProbe& probe = play.Probe();
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.heldFrames, 3);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(probe.touchFrames, 4);
}

TEST(GamesPointer, APressOnTheShellsOverlayNeverHappensForTheGame) {
    KitScene play({}, {.menuBar = true});
    play.Load(0);
    play.Press(MenuBar::kSkip);
    play.Frames(3);
    // The second finger on the game is the game's even while the first holds the bar.
    play.Press({360, 640}, 1);
    play.Frames(1);
    play.Release(1);
    play.Frames(1);
    play.Release();
    play.Frames(1);
    const PointerProbe& probe = play.Probe();
    EXPECT_EQ(probe.downs, 0);
    EXPECT_EQ(probe.heldFrames, 0);
    EXPECT_EQ(probe.ups, 0);
    EXPECT_EQ(probe.touchFrames, 2);
    EXPECT_EQ(play.Bar()->SkipClicks(), 1);
}

// The shell's popup lies over the game's widget and closes while the finger is down: the rest
// of that press is still the shell's, and the next press on the widget is the game's.
TEST(GamesPointer, APressStaysTheShellsWhenItsOverlayClosesUnderTheFinger) {
    KitScene play;
    play.Load(0);
    engine::ui::Canvas& popup = engine::ui::CreateCanvas("Popup", 100);
    popup.Owner().SetPersistent(true);
    engine::ui::Image& cover = engine::ui::CreateImage("Cover", &popup.Owner());
    engine::ui::RectTransform::Of(cover.Owner()).Place({0, 0}, kGameWidget, {300, 200});
    play.Press(kGameWidget);
    play.Frames(2);
    popup.Owner().SetActive(false);
    play.Frames(2);
    play.Release();
    play.Frames(1);
    EXPECT_EQ(play.Probe().downs, 0);
    EXPECT_EQ(play.Probe().heldFrames, 0);
    EXPECT_EQ(play.Probe().ups, 0);
    play.Tap(kGameWidget);
    EXPECT_EQ(play.Probe().downs, 1);
    EXPECT_EQ(play.Probe().ups, 1);
}

} // namespace
} // namespace kittest
