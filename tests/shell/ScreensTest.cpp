/*
 * Exercises the shell's menu, settings, unlock offer, fail overlay and back key by taps, keys and
 * direct calls. The fixture starts the shell and steps it until the first game's scene is loaded
 * and the menu has finished opening; each test then changes state, steps frames and reads the
 * panels reached through UIManager. Progress and GameConfig values reach the checkpoint strip
 * through a refill, either Reopen or FillCheckpointNodes. The last tests leave the tapping to a
 * ShellBot.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellTestEnv.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "shell/BackButtonController.h"
#include "shell/GameConfig.h"
#include "shell/MenuPanel.h"
#include "shell/Placeholder.h"
#include "shell/PrefsManager.h"
#include "shell/SettingsPanel.h"
#include "shell/ShellBot.h"
#include "shell/UIManager.h"
#include "shell/UITestAds.h"
#include "shell/UnlockPanel.h"

using engine::PlayerPrefs;

namespace {

// The shell started and handed over to its first (placeholder) game.
class ScreensTest : public ::testing::Test {
  protected:
    ShellTestEnv env;
    void SetUp() override {
        env.Start();
        // The scene can be loaded while the menu is still opening, so both are awaited. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(env.StepUntil([&] {
            return env.Scene() == "ArrowDuel" && UIManager::Instance()->menuPanel->IsOpen() &&
                   UIManager::Instance()->menuPanel->HasCompletedOpening();
        }));
    }
    UIManager& UI() { return *UIManager::Instance(); }
    MenuPanel& Menu() { return *UI().menuPanel; }
    UnlockPanel& Unlock() { return *UI().unlockPanel; }
    SettingsPanel& Settings() { return *UI().settingsPanel; }
    // The first name is looked for anywhere below the manager, the rest as a path below it.
    engine::SceneObject& Find(const std::string& path) {
        // For "SettingsPanel/Content/Card/Close" the first search finds SettingsPanel and the
        // second follows "Content/Card/Close" from there. Without a slash, substr returns the
        // whole name and the second search is skipped.
        const size_t slash = path.find('/');
        engine::SceneObject* o = UI().Owner().Find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Taps the screen position, so whatever lies on top there receives it.
    void TapOn(const engine::SceneObject& element) {
        env.Tap(ShellBot::ScreenCentre(element));
        env.engine->RunFrames(3);
    }
    // '-' node hidden, 'o' marker shown (a pass still to come), '.' marker hidden (counted).
    std::string Strip() {
        std::string s;
        for (int i = 0; i < MenuPanel::kNodeCount; ++i)
            s += !Menu().checkpointNodes[i]->ActiveSelf()       ? '-'
                 : Menu().checkpointNodeInners[i]->ActiveSelf() ? 'o'
                                                                : '.';
        return s;
    }
    // Opens the menu again, as activation does.
    void Reopen() {
        Menu().Close();
        Menu().Open();
    }
};

struct StripCase {
    int interval, progress;
    const char* strip;
};

class CheckpointStrip : public ScreensTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(CheckpointStrip, ShowsANodePerPassButTheLastAndMarksThoseToCome) {
    GameConfig::UnlockGameInterval() = GetParam().interval;
    PrefsManager::SetCheckpointProgress(GetParam().progress);
    Reopen();
    EXPECT_EQ(Strip(), GetParam().strip);
}

// An interval of n shows n - 1 nodes, and the first ones, as many as the progress, are counted.
// Interval 5 with progress 2 gives "..oo" and five hidden nodes; interval 10 fills all nine, and
// interval 1 shows none.
INSTANTIATE_TEST_SUITE_P(
    Shell, CheckpointStrip,
    ::testing::Values(StripCase{5, 0, "oooo-----"}, StripCase{5, 2, "..oo-----"},
                      StripCase{5, 4, "....-----"}, StripCase{10, 0, "ooooooooo"},
                      StripCase{10, 9, "........."}, StripCase{2, 1, ".--------"},
                      StripCase{1, 0, "---------"}));

TEST_F(ScreensTest, TheStripRedrawsFromTheStoredProgressWithoutReopening) {
    PrefsManager::SetCheckpointProgress(3);
    UIManager::FillCheckpointNodes();
    EXPECT_EQ(Strip(), "...o-----");
    PrefsManager::SetCheckpointProgress(0);
    UIManager::FillCheckpointNodes();
    EXPECT_EQ(Strip(), "oooo-----");
}

TEST_F(ScreensTest, TheLevelCardFitsNineNodesBetweenTheButtons) {
    // The widest strip: ten passes need all nine nodes.
    GameConfig::UnlockGameInterval() = 10;
    Reopen();
    env.engine->RunFrames(2);
    // Reads the x of corner 2 as the right edge; left below reads corner 0. The cast is there
    // because Of takes a non-const object.
    auto right = [](const engine::SceneObject& o) {
        return engine::ui::RectTransform::Of(const_cast<engine::SceneObject&>(o))
            .GetWorldCorners()[2]
            .x;
    };
    auto left = [](const engine::SceneObject& o) {
        return engine::ui::RectTransform::Of(const_cast<engine::SceneObject&>(o))
            .GetWorldCorners()[0]
            .x;
    };
    engine::SceneObject& card = Find("LevelCard");
    EXPECT_LT(right(Find("SettingsButton")), left(card));
    EXPECT_LT(right(card), left(Find("SkipButton")));
    // The goal follows the last node inside the card.
    EXPECT_LT(right(*Menu().checkpointNodes[8]), left(Find("Goal")));
    EXPECT_LT(right(Find("Goal")), right(card));
}

TEST_F(ScreensTest, TheLevelLabelFollowsTheCatalogue) {
    auto& label = *Find("LevelCard/Level").GetComponent<engine::ui::Text>();
    EXPECT_EQ(label.text, "Level 1");
    // Called directly, since the button depends on a video.
    GameManager::SkipLevel();
    env.engine->RunFrames(3);
    EXPECT_EQ(label.text, "Level 2");
}

TEST_F(ScreensTest, TheSkipButtonWithoutAVideoChangesNothingNorPassesTheGameBelow) {
    TapOn(Find("SkipButton"));
    env.engine->RunFrames(5);
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 0);
    EXPECT_EQ(env.Scene(), "ArrowDuel");
    // A tap that got through to the placeholder game would have passed it.
    EXPECT_FALSE(env.engine->GetWorld().FindComponent<PlaceholderGame>()->passed);
}

TEST_F(ScreensTest, SettingsOpenFromTheGearAndTheirLinksOpenThePages) {
    TapOn(Find("SettingsButton"));
    ASSERT_TRUE(Settings().IsOpen());
    // The links are tapped by position, so the panel has to finish opening first.
    ASSERT_TRUE(env.StepUntil([&] { return Settings().HasCompletedOpening(); }));
    TapOn(Find("SettingsPanel/Content/Card/Privacy Policy"));
    EXPECT_EQ(engine::AppInfo::LastOpenedURL(), "https://minigames.example/privacy");
    TapOn(Find("SettingsPanel/Content/Card/Rate Us"));
    EXPECT_EQ(engine::AppInfo::LastOpenedURL(),
              "market://details?id=" + engine::AppInfo::Identifier());
    // Following a link leaves the panel open; closing it takes the Close button or a tap beside
    // the card.
    EXPECT_TRUE(Settings().IsOpen());
    TapOn(Find("SettingsPanel/Content/Card/Close"));
    EXPECT_FALSE(Settings().IsOpen());
    // Reopened, a tap beside the card closes it too; the game below never took the taps.
    Settings().Open();
    env.engine->RunFrames(30);
    env.Tap({360, 80});
    env.engine->RunFrames(3);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(env.engine->GetWorld().FindComponent<PlaceholderGame>()->passed);
}

TEST_F(ScreensTest, OverlappingFailOverlaysEachHideItWhenTheirOwnWaitEnds) {
    engine::SceneObject& fail = *UI().fail;
    // At 60 frames a second this wait ends at frame 60 and the next one, begun at frame 30, at
    // frame 150. At frame 61 the first has hidden the overlay although the second is still
    // running.
    GameManager::FailCallback(1);
    env.engine->RunFrames(30);
    GameManager::FailCallback(2);
    env.engine->RunFrames(31); // the first wait is over
    EXPECT_FALSE(fail.ActiveSelf());
    GameManager::FailCallback(0.5f);
    EXPECT_TRUE(fail.ActiveSelf());
    // The third wait began at frame 61 and ends near frame 91. Frame 161 lies past it and past the
    // second wait's end at 150.
    env.engine->RunFrames(100);
    EXPECT_FALSE(fail.ActiveSelf());
}

TEST_F(ScreensTest, ATapOnTheSecondCardTakesTheSecondGame) {
    ASSERT_TRUE(GameManager::GetUnlockOptions().has_value()); // the pair is (Lq, Lo)
    UIManager::OpenUnlock({"Lq", "Lo"});
    EXPECT_FALSE(Menu().IsOpen());
    ASSERT_TRUE(env.StepUntil([&] { return Unlock().HasCompletedOpening(); }));
    TapOn(Unlock().optionButton1->Owner());
    EXPECT_FALSE(Unlock().IsOpen());
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Lo");
    // The chosen game is added at the end of the owned list; the Lq offered beside it is not.
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), "Me,Rs,Mm,50,Bm,Lo");
    EXPECT_TRUE(Menu().IsOpen());
    // The menu is open again before the chosen game's scene has loaded.
    ASSERT_TRUE(env.StepUntil([&] { return env.Scene() == "LogoQuiz"; }));
}

TEST_F(ScreensTest, ALoneOfferTakesNoTapAndShowsItsGame) {
    UIManager::OpenUnlock({"Lq", ""});
    // Read after OpenUnlock, because a lone game is recorded as the offer opens; the tap must not
    // add it a second time.
    const std::string owned = PrefsManager::GetUnlockedGames();
    env.engine->RunFrames(30);
    TapOn(Unlock().optionButton0->Owner());
    EXPECT_EQ(PrefsManager::GetUnlockedGames(), owned); // recorded once, at the opening
    EXPECT_TRUE(Unlock().IsOpen());
    auto* picture = Unlock().optionButton0->Owner().GetComponent<engine::ui::Image>();
    EXPECT_EQ(picture->sprite, Unlock().PictureFor("Lq"));
    EXPECT_EQ(picture->sprite, Unlock().PictureFor("LQ")); // a remote order's case
}

TEST_F(ScreensTest, AMissingPictureIsTheNeutralOne) {
    EXPECT_EQ(Unlock().PictureFor("Zz"), Unlock().PictureFor(""));
    // Without this, a PictureFor that gave one picture for everything would pass the check above.
    EXPECT_FALSE(Unlock().PictureFor("Zz") == Unlock().PictureFor("Me"));
    UIManager::OpenUnlock({"Zz", "Me"});
    auto* first = Unlock().optionButton0->Owner().GetComponent<engine::ui::Image>();
    EXPECT_EQ(first->sprite, Unlock().PictureFor("Zz"));
}

TEST_F(ScreensTest, TheOfferSunTurnsWhileOpenAndStopsOnceClosed) {
    UIManager::OpenUnlock({"Lq", "Lo"});
    engine::Transform& sun = Unlock().sunRect->GetTransform();
    // The sun starts at almost no size and grows to nearly full size within 30 frames.
    EXPECT_LT(sun.LocalScale().x, 0.05f);
    env.engine->RunFrames(30);
    EXPECT_GT(sun.LocalScale().x, 0.9f);
    Unlock().OnButtonClickGame0();
    // Lets the closing finish before the angle is sampled.
    env.engine->RunFrames(30);
    const float angle = sun.LocalEulerAngles().z;
    env.engine->RunFrames(10);
    // Exact equality is right for these floats: once the turning has stopped, nothing writes the
    // angle any more.
    EXPECT_EQ(sun.LocalEulerAngles().z, angle);
}

TEST_F(ScreensTest, TheBackKeyRunsTheActionAskedForAndNothingWithoutOne) {
    BackButtonController& back = *BackButtonController::Instance();
    int calls = 0;
    // Typed before any action is set, so the key has to cope with an empty onBackClicked.
    env.input->TypeKey(engine::Key::Escape);
    env.engine->RunFrames(3);
    back.onBackClicked = [&] { ++calls; };
    env.input->PressKey(engine::Key::Escape);
    env.engine->RunFrames(2);
    EXPECT_EQ(calls, 0); // on the release, not the press
    env.input->ReleaseKey(engine::Key::Escape);
    env.engine->RunFrames(2);
    EXPECT_EQ(calls, 1);
    back.backClicked();
    EXPECT_EQ(calls, 2);
    back.setDefaultAction(); // popups call it on closing: the default does nothing
    // setDefaultAction leaves onBackClicked in place, so the action runs again and the count goes
    // from 2 to 3.
    back.backClicked();
    EXPECT_EQ(calls, 3);
    // The lambda refers to the local calls, while the environment outlives the test body, so the
    // action is cleared before that variable goes away.
    back.onBackClicked = nullptr;
}

TEST_F(ScreensTest, TheTestPanelOnlyEverShows) {
    engine::SceneObject& panel = Find("UITestAds/TestPanel");
    EXPECT_FALSE(panel.ActiveSelf());
    UITestAds::Instance()->Toggle();
    EXPECT_TRUE(panel.ActiveSelf());
    // Despite its name, a second Toggle does not hide the panel.
    UITestAds::Instance()->Toggle();
    EXPECT_TRUE(panel.ActiveSelf());
}

} // namespace

namespace {

TEST_F(ScreensTest, TheShellBotTapsTheFirstCardOnceTheOfferHasOpened) {
    UI().Owner().AddComponent<ShellBot>();
    ASSERT_TRUE(GameManager::GetUnlockOptions().has_value());
    UIManager::OpenUnlock({"Lq", "Lo"});
    // Stepping one frame at a time and checking after each one catches an answer given on any
    // frame before the opening is complete.
    while (!Unlock().HasCompletedOpening()) {
        env.engine->Step();
        ASSERT_TRUE(Unlock().IsOpen()) << "answered before the panel finished opening";
    }
    ASSERT_TRUE(env.StepUntil([&] { return !Unlock().IsOpen(); }, 10));
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Lq");
}

// The bot's answer is a real tap: what lies over the card takes it.
TEST_F(ScreensTest, TheShellBotAnswersThroughTheScreen) {
    UI().Owner().AddComponent<ShellBot>();
    UIManager::OpenUnlock({"Lq", "Lo"});
    ASSERT_TRUE(env.StepUntil([&] { return Unlock().HasCompletedOpening(); }));
    engine::ui::Image& cover = engine::ui::CreateBackdrop("Cover", &UI().canvas->Owner());
    // Ample frames for the bot to act; its taps land on the cover, so the offer stays open.
    env.engine->RunFrames(90);
    EXPECT_TRUE(Unlock().IsOpen());
    cover.Owner().Destroy();
    // With the cover gone a later tap reaches the card, so the bot must not give up after taps
    // that changed nothing.
    ASSERT_TRUE(env.StepUntil([&] { return !Unlock().IsOpen(); }, 40));
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Lq");
}

} // namespace
