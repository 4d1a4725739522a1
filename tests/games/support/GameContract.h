#pragma once
// What every game must do, as one typed suite. A game's test folder adds it with a traits
// struct and one line:
//   INSTANTIATE_TYPED_TEST_SUITE_P(MatchMemory, GameContract, MatchMemoryTraits);
// The traits give:
//   static constexpr const char* kScene;      the scene's name
//   static void Register();                   registers the scene (RegisterGame_<Name>)
//   using Bot = ...;                          the game's bot (added by the scene with --bots)
//   static bool Won(const GameScene&);        the level has been won, by the game's own state
//   static bool HintShown();                  the first-visit hint is up
//   static std::string State();               what a press on the game would change
//   static void PlayOnce(GameScene&);         a press on the game that it takes
// Include this header from one file per test program.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "games/MenuBar.h"
#include "games/support/GameScene.h"

// At global scope, so that a game's instantiation is the one line above.
template <class Traits> class GameContract : public ::testing::Test {};

TYPED_TEST_SUITE_P(GameContract);

// Taps, drags and holds that begin on the menu bar's buttons belong to the bar: the game takes
// none of them, its hint stays up, and nothing is passed or failed. The same game afterwards
// takes a press on itself.
TYPED_TEST_P(GameContract, MenuBarPressesNeverReachTheGame) {
    using Traits = TypeParam;
    gametest::GameScene play(Traits::kScene, &Traits::Register, {.menuBar = true});
    play.Load(0, /*firstVisit=*/true, 3);
    ASSERT_TRUE(gametest::MenuBar::OnBar(gametest::MenuBar::kSkip));
    ASSERT_TRUE(gametest::MenuBar::OnBar(gametest::MenuBar::kSettings));
    ASSERT_TRUE(Traits::HintShown());
    const std::string before = Traits::State();

    struct Gesture {
        const char* name;
        engine::Vec2 from, to;
        int holdFrames; // frames held still before moving
    };
    const engine::Vec2 middle{360, 640};
    const Gesture gestures[] = {
        {"a tap on skip", gametest::MenuBar::kSkip, gametest::MenuBar::kSkip, 0},
        {"a tap on settings", gametest::MenuBar::kSettings, gametest::MenuBar::kSettings, 0},
        {"skip pulled down through the middle", gametest::MenuBar::kSkip,
         middle * 2 - gametest::MenuBar::kSkip, 0},
        {"settings pulled across the screen", gametest::MenuBar::kSettings, {660, 300}, 0},
        {"skip held half a second", gametest::MenuBar::kSkip, gametest::MenuBar::kSkip, 30},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        play.Press(g.from);
        play.Frames(1 + g.holdFrames);
        for (int i = 1; i <= 6; ++i) {
            play.MoveTo(engine::Vec2::LerpUnclamped(g.from, g.to, i / 6.f));
            play.Frames(1);
        }
        play.ReleaseAt(g.to);
        play.Frames(20);
        EXPECT_EQ(Traits::State(), before);
        EXPECT_TRUE(Traits::HintShown());
    }
    EXPECT_EQ(play.Bar()->SkipClicks(), 2);
    EXPECT_EQ(play.Bar()->SettingsClicks(), 1);
    EXPECT_EQ(play.StoredLevel(), 0);
    EXPECT_EQ(play.Passes(), 0);
    EXPECT_FALSE(play.FailShown());

    Traits::PlayOnce(play);
    EXPECT_NE(Traits::State(), before);
    EXPECT_FALSE(Traits::HintShown());
}

// A won level is passed to the shell once: the stored level goes up by exactly one and stays
// there while the shell celebrates, however long the game keeps reporting its win.
TYPED_TEST_P(GameContract, APassRaisesTheLevelOnce) {
    using Traits = TypeParam;
    gametest::GameScene play(Traits::kScene, &Traits::Register, {.bots = true});
    play.Load(2);
    ASSERT_TRUE(play.engine->GetWorld().FindComponent<typename Traits::Bot>())
        << "the scene adds its bot when the shell's bots are on";
    ASSERT_TRUE(play.StepUntil([&] { return Traits::Won(play); }, 60 * 40));
    play.Seconds(0.5);
    EXPECT_EQ(play.StoredLevel(), 3);
    EXPECT_EQ(play.Passes(), 1);
    play.Seconds(1.2); // still inside the shell's two-second celebration
    EXPECT_TRUE(play.InGame());
    EXPECT_EQ(play.StoredLevel(), 3);
    EXPECT_EQ(play.Passes(), 1);
}

// The program's way: the start-up hands over to the game, its bot wins the first level, the
// pass is counted once, and after the celebration the shell starts the next level.
TYPED_TEST_P(GameContract, TheBotWinsTheFirstLevelThroughTheShell) {
    using Traits = TypeParam;
    gametest::GameScene play(Traits::kScene, &Traits::Register, {.bots = true});
    ASSERT_TRUE(play.StartThroughShell());
    ASSERT_TRUE(play.StepUntil([&] { return play.StoredLevel() != 0; }, 60 * 40));
    EXPECT_TRUE(Traits::Won(play));
    EXPECT_EQ(play.StoredLevel(), 1);
    EXPECT_EQ(play.Passes(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_index"), 1);
    const int loads = play.LoadCount();
    EXPECT_TRUE(play.StepUntil([&] { return play.LoadCount() > loads; }, 60 * 4));
    EXPECT_EQ(play.Passes(), 1);
}

REGISTER_TYPED_TEST_SUITE_P(GameContract, MenuBarPressesNeverReachTheGame, APassRaisesTheLevelOnce,
                            TheBotWinsTheFirstLevelThroughTheShell);
