/*
 * Runs the installed shell on a headless engine, from start-up through its cycle of placeholder
 * games, and checks what a pass, fail, skip or unlock offer leaves behind. Input comes from taps,
 * bots or direct calls; results are read from the preference store, the panels, the active scene
 * and the analytics log. Progress is awaited frame by frame up to a limit, while durations are
 * checked by counting frames at 60 a second. A test has to call Make before it uses the fixture's
 * helpers, since they work on the environment created there.
 */
#include <gtest/gtest.h>

#include "ShellTestEnv.h"
#include "engine/net/Json.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "shell/Placeholder.h"
#include "shell/PrefsManager.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"
#include "ui/RateData.h"

using engine::PlayerPrefs;
using Orra::Acclaim::Internal::RateData;

namespace {

constexpr engine::Vec2 kCentre{360, 640};

class ShellFlowTest : public ::testing::Test {
  protected:
    std::unique_ptr<ShellTestEnv> env;
    // Options are fixed when the environment is constructed, so each test builds its own here
    // instead of in a shared SetUp.
    void Make(shell::ShellOptions options = {}, engine::StandardEngineOptions eo = {}) {
        env = std::make_unique<ShellTestEnv>(options, eo);
        env->Start();
    }
    PlaceholderGame* Placeholder() {
        return env->engine->GetWorld().FindComponent<PlaceholderGame>();
    }
    UnlockPanel& Panel() { return *UIManager::Instance()->unlockPanel; }
    // The scene's name alone is not enough: a tap sent before the placeholder exists would have
    // nothing to pass, so both are awaited.
    bool WaitForScene(const std::string& scene) {
        return env->StepUntil([&] { return env->Scene() == scene && Placeholder(); });
    }
    // Taps the placeholder of the current scene and waits until the pass was counted.
    void PassByTap(int levelsBefore) {
        env->Tap(kCentre);
        // Waiting ends as soon as the count rises, so the caller sees the state the pass itself
        // left, before further frames run. A fatal assertion here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(env->StepUntil([&] { return PrefsManager::GetTotalLevel() > levelsBefore; }));
    }
    // Events keep their logged order, which lets a test address starts and passes by index.
    std::vector<engine::AnalyticsEvent> LevelEvents() {
        std::vector<engine::AnalyticsEvent> out;
        for (auto& e : env->Analytics().Events())
            if (e.name == "level_event") out.push_back(e);
        return out;
    }
};

// One row per level: what is played, how an offer is answered, and what the store must hold
// afterwards.
struct LevelStep {
    const char* scene;       // the scene played
    const char* activeAfter; // active game once the level (and any offer) is done
    int progress, checkpointNo;
    const char* owned;
    int answer;     // -1: no offer; 0 or 1: the button pressed
    GamePair offer; // the pair shown, when there is one
};

TEST_F(ShellFlowTest, TapsPlayTheWorkedExampleThroughTwoCheckpoints) {
    Make();
    // The catalogue takes over after 5 seconds of game time.
    env->engine->RunFrames(299);
    // 299 frames come to 4.98 s, one frame short of the hand-over, so the start scene must still
    // be active.
    EXPECT_EQ(env->Scene(), "Startup");
    ASSERT_TRUE(env->StepUntil([&] { return env->Scene() == "ArrowDuel"; }, 3));
    EXPECT_EQ(GameManager::Instance()->levelText, "1");
    EXPECT_TRUE(UIManager::Instance()->menuPanel->IsOpen());

    // Five passes make a checkpoint: progress runs 1 to 4, then returns to 0 as the checkpoint
    // number goes up. The active game moves through the owned list and wraps from its end, so Me
    // follows Bm at level 1 and Lq at level 6. A game chosen from an offer is appended and played
    // next, which is why Bm does not come up again in the second round.
    const std::vector<LevelStep> steps = {
        {"ArrowDuel", "Me", 1, 0, "Me,Rs,Mm,50,Bm", -1, {}},
        {"MatchMemory", "Rs", 2, 0, "Me,Rs,Mm,50,Bm", -1, {}},
        {"RollerPaint", "Mm", 3, 0, "Me,Rs,Mm,50,Bm", -1, {}},
        {"Mars", "50", 4, 0, "Me,Rs,Mm,50,Bm", -1, {}},
        {"5050", "Lq", 0, 1, "Me,Rs,Mm,50,Bm,Lq", 0, {"Lq", "Lo"}},
        {"LandmarkQuiz", "Me", 1, 1, "Me,Rs,Mm,50,Bm,Lq", -1, {}},
        {"MatchMemory", "Rs", 2, 1, "Me,Rs,Mm,50,Bm,Lq", -1, {}},
        {"RollerPaint", "Mm", 3, 1, "Me,Rs,Mm,50,Bm,Lq", -1, {}},
        {"Mars", "50", 4, 1, "Me,Rs,Mm,50,Bm,Lq", -1, {}},
        {"5050", "Fq", 0, 2, "Me,Rs,Mm,50,Bm,Lq,Fq", 1, {"Aa", "Fq"}},
    };
    // Passes counted by scene, to compare with the stored counters. MatchMemory, for example, is
    // played at levels 2 and 7 and must then stand at 2, while the other scenes keep their counts.
    std::map<std::string, int> perScene;
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelStep& s = steps[i];
        SCOPED_TRACE(std::string("level ") + std::to_string(i + 1) + " in " + s.scene);
        ASSERT_TRUE(WaitForScene(s.scene));
        EXPECT_EQ(GameManager::Instance()->levelText, std::to_string(i + 1));
        PassByTap(int(i));
        ++perScene[s.scene];
        if (s.answer >= 0) {
            // The pass only opens the panel; the buttons are read and pressed once its opening is
            // over.
            ASSERT_TRUE(env->StepUntil([&] { return Panel().HasCompletedOpening(); }));
            EXPECT_EQ(Panel().gameOptions, s.offer);
            EXPECT_TRUE(Panel().optionButton0->interactable && Panel().optionButton1->interactable);
            EXPECT_EQ(Panel().gamesUnlockedText->text, "New Games Unlocked");
            EXPECT_FALSE(UIManager::Instance()->menuPanel->IsOpen());
            if (s.answer == 0)
                Panel().OnButtonClickGame0();
            else
                Panel().OnButtonClickGame1();
            // The second code of the pair is remembered whichever button was pressed: Lo is stored
            // after the first offer although Lq was taken.
            EXPECT_EQ(PlayerPrefs::GetString("lastly_asked_game"), s.offer.second);
        } else {
            // Without an offer the celebration is already showing when the pass has been counted.
            EXPECT_TRUE(SunAnimation::Instance()->canvas->Enabled());
        }
        EXPECT_EQ(PlayerPrefs::GetInt("game_index"), int(i + 1));
        EXPECT_EQ(PlayerPrefs::GetString("active_game_code"), s.activeAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("checkpoint_progress"), s.progress);
        EXPECT_EQ(PlayerPrefs::GetInt("checkpoint_no"), s.checkpointNo);
        EXPECT_EQ(PlayerPrefs::GetString("unlocked_games"), s.owned);
        for (auto& [scene, n] : perScene)
            EXPECT_EQ(PlayerPrefs::GetInt(scene + "_level"), n) << scene;
    }
    ASSERT_TRUE(WaitForScene("FlagQuiz"));
    EXPECT_TRUE(UIManager::Instance()->menuPanel->IsOpen());

    // Every level logged a start and a pass, labelled with the code and the scene's counter.
    const auto events = LevelEvents();
    // Ten levels give ten starts and ten passes, and the FlagQuiz level just begun adds one more
    // start: 21.
    ASSERT_EQ(events.size(), 21u);
    auto params = [](const engine::AnalyticsEvent& e) { return *engine::ParseJson(e.params); };
    // Status 2 is a start and 1 a pass. Both carry counter 0, so the pass is logged with the count
    // from before it.
    EXPECT_EQ(params(events[0])["level"], "Bm_0");
    EXPECT_EQ(params(events[0])["status"], 2);
    EXPECT_EQ(params(events[0])["progress"], 0);
    EXPECT_EQ(params(events[1])["level"], "Bm_0");
    EXPECT_EQ(params(events[1])["status"], 1);
    EXPECT_GT(params(events[1])["duration"].get<double>(), 0);
    EXPECT_EQ(params(events[2])["level"], "Me_1"); // the next start reads the scene just left
    EXPECT_EQ(params(events[2])["progress"], 1);
}

TEST_F(ShellFlowTest, TheMenuStripShowsThePassesStillToCome) {
    Make();
    ASSERT_TRUE(WaitForScene("ArrowDuel"));
    MenuPanel& menu = *UIManager::Instance()->menuPanel;
    // Draws the strip as text, one character per node: '-' for a hidden node, 'o' where the inner
    // mark shows, '.' where it is off. The node is tested first, because the inner mark means
    // nothing on a hidden one.
    auto inners = [&] {
        std::string s;
        for (int i = 0; i < MenuPanel::kNodeCount; ++i)
            s += !menu.checkpointNodes[i]->ActiveSelf()       ? '-'
                 : menu.checkpointNodeInners[i]->ActiveSelf() ? 'o'
                                                              : '.';
        return s;
    };
    EXPECT_EQ(inners(), "oooo-----");
    PassByTap(0);
    ASSERT_TRUE(WaitForScene("MatchMemory"));
    PassByTap(1);
    ASSERT_TRUE(WaitForScene("RollerPaint"));
    // Two passes are done, so the first two of the four visible nodes have lost their inner mark.
    EXPECT_EQ(inners(), "..oo-----");
}

TEST_F(ShellFlowTest, BotsPlayTheCycleAndTakeTheFirstOffer) {
    shell::ShellOptions options;
    options.bots = true;
    Make(options);
    // Offers come at passes 5 and 10, so by the eleventh both have been answered. The frame limit
    // allows 100 seconds of game time.
    ASSERT_TRUE(env->StepUntil([] { return PrefsManager::GetTotalLevel() >= 11; }, 6000));
    EXPECT_EQ(PlayerPrefs::GetString("unlocked_games"), "Me,Rs,Mm,50,Bm,Lq,Aa");
    EXPECT_EQ(PlayerPrefs::GetInt("checkpoint_no"), 2);
}

TEST_F(ShellFlowTest, ASceneGivenAtStartIsPlayedOnceThenTheStoredCycleGoesOn) {
    shell::ShellOptions options;
    options.scene = "FlowLines";
    Make(options);
    ASSERT_TRUE(WaitForScene("FlowLines"));
    // The given scene does not replace the stored game: Bm stays active while FlowLines is played,
    // and that pass raises FlowLines' own counter without moving the cycle. Only the pass in
    // ArrowDuel, Bm's scene, moves it on to Me.
    EXPECT_EQ(PlayerPrefs::GetString("active_game_code"), "Bm");
    PassByTap(0);
    EXPECT_EQ(PlayerPrefs::GetInt("FlowLines_level"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("active_game_code"), "Bm");
    ASSERT_TRUE(WaitForScene("ArrowDuel"));
    PassByTap(1);
    EXPECT_EQ(PlayerPrefs::GetString("active_game_code"), "Me");
    ASSERT_TRUE(WaitForScene("MatchMemory"));
}

TEST_F(ShellFlowTest, AnUnknownStartSceneIsRefused) {
    // Installation alone is tried here, so the scene is never started and the error text is read
    // straight from the environment.
    ShellTestEnv bad([] {
        shell::ShellOptions o;
        o.scene = "Nowhere";
        return o;
    }());
    EXPECT_EQ(bad.error, "unknown scene 'Nowhere'");
}

TEST_F(ShellFlowTest, AFailShowsTheOverlayForItsTimeAndKeepsProgress) {
    Make();
    ASSERT_TRUE(WaitForScene("ArrowDuel"));
    engine::SceneObject& fail = *UIManager::Instance()->fail;
    GameManager::FailCallback(1.5f);
    EXPECT_TRUE(fail.ActiveSelf());
    // 1.5 s are 90 frames: after 89 the overlay is still up, and after 91 it must be gone.
    env->engine->RunFrames(89);
    EXPECT_TRUE(fail.ActiveSelf());
    env->engine->RunFrames(2);
    EXPECT_FALSE(fail.ActiveSelf());
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 0);
    EXPECT_EQ(env->Scene(), "ArrowDuel");
}

TEST_F(ShellFlowTest, ASkipAdvancesTheLevelButNotTheCheckpointAndLogsNoPass) {
    Make();
    ASSERT_TRUE(WaitForScene("ArrowDuel"));
    // Without an ad layer no rewarded video is ever loaded: the skip button changes nothing.
    UIManager::Instance()->menuPanel->OnSkipLevelButtonClick();
    env->engine->Step();
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 0);
    GameManager::SkipLevel();
    env->engine->Step();
    // A skip counts for the scene's counter and the total level, while checkpoint progress stays
    // at 0.
    EXPECT_EQ(env->Scene(), "MatchMemory");
    EXPECT_EQ(PlayerPrefs::GetInt("ArrowDuel_level"), 1);
    EXPECT_EQ(PrefsManager::GetTotalLevel(), 1);
    EXPECT_EQ(PrefsManager::GetCheckpointProgress(), 0);
    for (auto& e : LevelEvents())
        EXPECT_EQ(engine::ParseJson(e.params)->at("status"), 2);
}

TEST_F(ShellFlowTest, AllGamesOwnedCompletesTheCheckpointOnTheCelebrationPath) {
    shell::ShellOptions options;
    Make(options);
    // Once the start-up fetch (no source: it fails) is over, other defaults are served.
    ASSERT_TRUE(env->StepUntil([&] {
        return env->Remote().Info().lastFetchStatus != engine::RemoteFetchStatus::Pending;
    }));
    // These values must be in place before the hand-over, because the first game is chosen from
    // them. An interval of 1 makes a single pass complete a checkpoint.
    env->Remote().SetDefaults({{"unlock_game_interval", "1"},
                               {"initial_game_count", "18"},
                               {"choose_to_unlock", "true"},
                               {"targeted_version", "9.9.9"},
                               {"minimum_version", "9.9.9"}});
    // Every game owned: the last one in game order is active.
    ASSERT_TRUE(WaitForScene("FlowLines"));
    EXPECT_EQ(GameConfig::UnlockGameInterval(), 1);
    PassByTap(0);
    EXPECT_EQ(PrefsManager::GetCheckpointNo(), 1);
    // With no game left to offer, the finished checkpoint shows the sun instead of the unlock
    // panel.
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(SunAnimation::Instance()->canvas->Enabled());
    env->engine->RunFrames(121);
    EXPECT_FALSE(SunAnimation::Instance()->canvas->Enabled());
}

TEST_F(ShellFlowTest, TheGameCameraIsFittedToTheScreenShapeOnce) {
    engine::StandardEngineOptions eo;
    eo.screenWidth = 720;
    eo.screenHeight = 1600;
    Make({}, eo);
    ASSERT_TRUE(WaitForScene("ArrowDuel"));
    env->engine->RunFrames(3);
    auto* camera = env->engine->GetWorld().FindComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // 720 * 1.7777778 is 1280, the height at which size 6.4 fits. At 1600 the size grows by 1.25
    // to 8, which keeps the visible width the same.
    EXPECT_NEAR(camera->orthographicSize, 6.4f * 1600 / (720 * 1.7777778f), 1e-4);
    EXPECT_EQ(GameManager::ActiveCamera().Get(), camera);
    // A game that calls for a fit at creation too does not scale the same camera again.
    GameManager::RestartCallback();
    env->engine->RunFrames(10);
    // A second scaling would have given 8 * 1.25 = 10.
    EXPECT_NEAR(camera->orthographicSize, 8.0f, 1e-3);
}

TEST_F(ShellFlowTest, AFreshStoreHoldsTheFirstRunValuesAfterTheHandOver) {
    Make();
    env->engine->RunUntil(6);
    ASSERT_EQ(env->Scene(), "ArrowDuel");
    engine::PrefSnapshot snap = env->prefs->Snapshot();
    // Once online, the SDK's start-up asked for the advertising identifier and sent the
    // device's identifier to the consent service, both of which the device keeps; the rest is
    // the shell's.
    ASSERT_EQ(snap.count(engine::AppInfo::kAdvertisingIdKey), 1u);
    snap.erase(engine::AppInfo::kAdvertisingIdKey);
    ASSERT_EQ(snap.count(engine::AppInfo::kDeviceIdKey), 1u);
    snap.erase(engine::AppInfo::kDeviceIdKey);
    // The rating prompt notes when it first ran, to count its first wait from there.
    ASSERT_EQ(snap.count(RateData::kLastRateTimeKey), 1u);
    EXPECT_EQ(std::get<std::string>(snap[RateData::kLastRateTimeKey]),
              RateData::FormatDate(env->engine->GetClock().startInstant));
    snap.erase(RateData::kLastRateTimeKey);
    // The whole map is compared, so any further key written during a first run fails the test.
    // That is why the keys accounted for above are removed first.
    EXPECT_EQ(snap, (engine::PrefSnapshot{{"active_game_code", std::string("Bm")},
                                          {"unlocked_games", std::string("Me,Rs,Mm,50,Bm")}}));
}

TEST_F(ShellFlowTest, ASingleOfferIsTakenAtOnceAndThePanelClosesAfterItsTime) {
    Make();
    ASSERT_TRUE(WaitForScene("ArrowDuel"));
    UIManager::OpenUnlock({"Lq", ""});
    EXPECT_EQ(PrefsManager::GetActiveGame(), "Lq"); // recorded before the 2.5 s are over
    EXPECT_FALSE(Panel().optionButton1->Owner().ActiveSelf());
    EXPECT_FALSE(Panel().optionButton0->interactable);
    EXPECT_EQ(Panel().optionRect0->AnchoredPosition().y, 0);
    EXPECT_EQ(Panel().gamesUnlockedText->text, "New Game Unlocked");
    EXPECT_FALSE(Panel().chooseTextObject->ActiveSelf());
    // 2.5 s are 150 frames, checked one frame before and one after.
    env->engine->RunFrames(149);
    EXPECT_TRUE(Panel().IsOpen());
    env->engine->RunFrames(2);
    EXPECT_FALSE(Panel().IsOpen());
    env->engine->Step();
    EXPECT_EQ(env->Scene(), "LandmarkQuiz");
    // A pair afterwards shows both choices again, at the authored height.
    env->engine->RunFrames(20);
    // The same panel is used again, so whatever the single offer hid, disabled or moved has to be
    // put back.
    UIManager::OpenUnlock({"Aa", "Fq"});
    EXPECT_TRUE(Panel().optionButton0->Owner().ActiveSelf() &&
                Panel().optionButton1->Owner().ActiveSelf());
    EXPECT_TRUE(Panel().optionButton0->interactable && Panel().optionButton1->interactable);
    EXPECT_EQ(Panel().optionRect0->AnchoredPosition().y, Panel()._option0PosY);
    EXPECT_TRUE(Panel().chooseTextObject->ActiveSelf());
}

} // namespace
