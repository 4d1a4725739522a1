#include <gtest/gtest.h>

#include <string>

#include "ShellTestEnv.h"
#include "sdk/rater/VexAppRater.h"
#include "sdk/rater/VexCanvas.h"
#include "shell/SettingsPanel.h"
#include "shell/ShellBot.h"
#include "shell/UIManager.h"
#include "ui/Review.h"

namespace {

// The shell handed over to its first game; the test panel is reached from the settings.
class TestPanel : public ::testing::Test {
  protected:
    ShellTestEnv env;
    void SetUp() override {
        env.Start();
        ASSERT_TRUE(env.StepUntil([&] {
            return env.Scene() == "ArrowDuel" && UIManager::Instance()->menuPanel->IsOpen() &&
                   UIManager::Instance()->menuPanel->HasCompletedOpening();
        }));
    }
    // The first name is looked for anywhere below the manager, the rest as a path below it.
    engine::SceneObject& Find(const std::string& path) {
        const size_t slash = path.find('/');
        engine::SceneObject* o = UIManager::Instance()->Owner().Find(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void TapOn(const engine::SceneObject& element, int frames = 3) {
        env.Tap(ShellBot::ScreenCentre(element));
        env.engine->RunFrames(frames);
    }
    void OpenTestPanel() {
        TapOn(Find("SettingsButton"), 30);
        SettingsPanel& settings = *UIManager::Instance()->settingsPanel;
        ASSERT_TRUE(settings.IsOpen());
        for (int i = 0; i < SettingsPanel::kTapsForTestPanel; ++i)
            TapOn(Find("SettingsPanel/Content/Card/Version"));
        env.engine->RunFrames(20);
        EXPECT_FALSE(settings.IsOpen());
    }
};

TEST_F(TestPanel, FiveTapsOnTheVersionLineShowItAndFewerDoNot) {
    engine::SceneObject& panel = Find("UITestAds/TestPanel");
    TapOn(Find("SettingsButton"), 30);
    for (int i = 1; i < SettingsPanel::kTapsForTestPanel; ++i)
        TapOn(Find("SettingsPanel/Content/Card/Version"));
    UIManager::Instance()->settingsPanel->Close();
    env.engine->RunFrames(20);
    TapOn(Find("SettingsButton"), 30);
    TapOn(Find("SettingsPanel/Content/Card/Version")); // the count starts again at each opening
    EXPECT_FALSE(panel.ActiveSelf());
    UIManager::Instance()->settingsPanel->Close();
    env.engine->RunFrames(20);
    OpenTestPanel();
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(TestPanel, ItsButtonsOpenTheRatingPromptAndTheAppRater) {
    OpenTestPanel();
    // The prompt's panels are built by the first tap that asks for them.
    EXPECT_FALSE(Orra::Acclaim::Review::_Instance()->ratePanel);
    TapOn(Find("UITestAds/TestPanel/Rating prompt"), 30);
    ASSERT_TRUE(Orra::Acclaim::Review::_Instance()->ratePanel);
    Orra::Acclaim::RatePanel& rate = *Orra::Acclaim::Review::_Instance()->ratePanel;
    EXPECT_TRUE(rate.IsOpen());
    TapOn(*rate.Owner().Find("Close"), 30);
    EXPECT_FALSE(rate.IsOpen());
    // Within its waiting time the test panel still shows the prompt.
    EXPECT_FALSE(Orra::Acclaim::Review::Ready());
    TapOn(Find("UITestAds/TestPanel/Rating prompt"), 30);
    EXPECT_TRUE(rate.IsOpen());
    TapOn(*rate.Owner().Find("Close"), 30);

    engine::SceneObject& rateUs = *VexCanvas::Instance()->RateUs;
    EXPECT_FALSE(rateUs.ActiveSelf());
    TapOn(Find("UITestAds/TestPanel/App rater"));
    EXPECT_TRUE(rateUs.ActiveSelf());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(VexAppRater::kShownKey)); // forced, not counted
}

} // namespace
