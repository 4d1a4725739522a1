/*
 * Runs the start-up scene and checks what SceneTransmission does there: a hidden tap sequence that
 * toggles a stored value, the handler that asks for a banner, the remote configuration fetch and
 * the timed hand-over to the first game. Input is queued for chosen frames, the engine is stepped,
 * and the results are read from the component, the preferences, VexAds and GameConfig.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ShellTestEnv.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/PrefsManager.h"
#include "shell/SceneTransmission.h"

using engine::PlayerPrefs;

namespace {

constexpr engine::Vec2 kFirstArea{40, 1250};   // top-left corner
constexpr engine::Vec2 kSecondArea{680, 1250}; // top-right corner

struct TapCase {
    const char* name;
    const char* taps; // '3' first area, '1' second area, 'x' elsewhere
    int pressCount;
    // 55 while switched on, 12 once switched off again.
    int admRights; // 0: never written
    bool markerShown;
    // White stands for switched on, red for off; checked only when the marker is shown.
    bool white;
};

class HiddenTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(HiddenTaps, TheSequenceTogglesTheMarker) {
    const TapCase& c = GetParam();
    ShellTestEnv env;
    env.Start();
    auto* transmission = env.engine->GetWorld().FindComponent<SceneTransmission>();
    ASSERT_NE(transmission, nullptr);
    int frame = 2;
    // Taps sit two frames apart so that each counts on its own: "33331" taps on frames 2, 4, 6, 8
    // and 10, leaves frame at 12 and then runs 13 frames.
    for (const char* t = c.taps; *t; ++t, frame += 2) {
        const engine::Vec2 at = *t == '3'   ? kFirstArea
                                : *t == '1' ? kSecondArea
                                            : engine::Vec2{360, 640};
        env.input->Tap(0, at, engine::InputWhen::AtFrame(frame));
    }
    env.engine->RunFrames(frame + 1);
    EXPECT_EQ(transmission->_pressCount, c.pressCount);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::kAdminRights), c.admRights);
    engine::SceneObject& marker = *transmission->adminIndicator;
    EXPECT_EQ(marker.ActiveSelf(), c.markerShown);
    if (c.markerShown) {
        EXPECT_EQ(marker.GetComponent<engine::SpriteRenderer>()->color,
                  c.white ? engine::Color::White() : engine::Color(1, 0, 0, 1));
    }
}

// Four first-area taps arm the toggle, and the count stays at 4 afterwards, so each further
// second-area tap toggles again: 55, 12, 55. With fewer than four, a second-area tap sets the
// count back to 0, as in "3331".
INSTANTIATE_TEST_SUITE_P(
    Shell, HiddenTaps,
    ::testing::Values(TapCase{"FourThenOneSwitchesOn", "33331", 4, 55, true, true},
                      TapCase{"AnotherOneSwitchesOff", "333311", 4, 12, true, false},
                      TapCase{"ThirdOneOnAgain", "3333111", 4, 55, true, true},
                      TapCase{"ThreeOnlyResetTheCount", "3331", 0, 0, false, false},
                      TapCase{"CountStartsOverAfterAReset", "33313333", 4, 0, false, false},
                      TapCase{"TapsElsewhereCountNothing", "3x3x3x1", 0, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneTransmission, TheBannerIsAskedForOnceTheAdUnitsWereRequested) {
    ShellTestEnv env;
    env.Start();
    EXPECT_FALSE(VexAds::BannerPending());
    VexAds::AdsRequested().Invoke();
    // The ad layer is not started yet, so the request is remembered for it.
    EXPECT_TRUE(VexAds::BannerPending());
}

TEST(SceneTransmission, EveryWakeOfTheStartUpSceneKeepsOneBannerHandlerThatOutlivesTheScene) {
    ShellTestEnv env;
    for (int load = 0; load < 3; ++load)
        env.Start();
    // Three wakes must not leave three handlers, or one event would ask for the banner three
    // times.
    EXPECT_EQ(VexAds::AdsRequested().Count(), 1u);
    // The units may be requested after the hand-over: the handler belongs to the run.
    ASSERT_TRUE(env.StepUntil([&] { return env.Scene() == "ArrowDuel"; }));
    EXPECT_EQ(VexAds::AdsRequested().Count(), 1u);
    VexAds::AdsRequested().Invoke();
    EXPECT_TRUE(VexAds::BannerPending());
}

TEST(SceneTransmission, TheHandOverSetsTheFrameRateAndWaitsFiveSecondsOfGameTime) {
    ShellTestEnv env;
    env.Start();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    engine::Time::SetTimeScale(0.5f);
    // At half speed, five seconds of game time take ten real ones, or 600 frames at 60 a second.
    // Frame 590 is just short of that and frame 602 just past it.
    env.engine->RunFrames(590);
    EXPECT_EQ(env.Scene(), "Startup");
    env.engine->RunFrames(12);
    EXPECT_EQ(env.Scene(), "ArrowDuel");
}

TEST(SceneTransmission, TheStartUpSceneFetchesRemoteConfigurationBeforeTheHandOver) {
    const std::string path = ::testing::TempDir() + "shell_remote.json";
    {
        // The inner scope closes the stream, so the text is written out before the engine reads
        // the file.
        std::ofstream out(path);
        out << R"({"unlock_game_interval": 3, "choose_to_unlock": false})";
    }
    engine::StandardEngineOptions eo;
    eo.remote.source = path;
    ShellTestEnv env({}, eo);
    env.Start();
    env.engine->RunFrames(10);
    EXPECT_EQ(env.Remote().Info().lastFetchStatus, engine::RemoteFetchStatus::Success);
    EXPECT_EQ(*env.Remote().GetValue("unlock_game_interval"), "3");
    EXPECT_EQ(*env.Remote().GetValue("initial_game_count"), "5"); // shipped default
    ASSERT_TRUE(env.StepUntil([&] { return env.Scene() == "ArrowDuel"; }));
    // The file's two values replace the defaults, while the key it leaves out keeps its shipped 5.
    EXPECT_EQ(GameConfig::UnlockGameInterval(), 3);
    EXPECT_FALSE(GameConfig::ChooseToUnlock());
    EXPECT_EQ(GameConfig::InitialGameCount(), 5);
}

} // namespace
