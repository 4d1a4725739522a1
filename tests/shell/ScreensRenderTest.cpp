#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ShellTestEnv.h"
#include "engine/render/RenderSystem.h"
#include "shell/ShellBot.h"
#include "shell/SunAnimation.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

namespace {

using engine::Color32;

// The shell's screens drawn to a 720 x 1280 offscreen surface. Set SHELL_SHOT_DIR to keep the
// frames as PNG files.
class ScreensRender : public ::testing::Test {
  protected:
    ShellTestEnv env{{}, ScreenOf(720, 1280)};
    void SetUp() override { env.Start(); }
    // Software drawing is slow under the sanitizers: frames are drawn for the shots only.
    engine::Image Frame(const std::string& name) {
        env.engine->Step();
        engine::RenderSystem& render = *env.render;
        render.DrawFrame();
        auto img = render.Backend().ReadPixels();
        EXPECT_TRUE(img.has_value());
        if (const char* dir = std::getenv("SHELL_SHOT_DIR"); dir && img)
            render.SaveFrame(std::string(dir) + "/" + name + ".png");
        return img ? *img : engine::Image{};
    }
    // The pixel at a screen point (origin bottom-left).
    static Color32 At(const engine::Image& img, engine::Vec2 p) {
        return img.At(int(p.x), img.Height() - 1 - int(p.y));
    }
    static bool Near(Color32 a, Color32 b, int tolerance = 30) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    bool WaitForGame() {
        return env.StepUntil([&] {
            auto* menu = UIManager::Instance()->menuPanel.Get();
            return env.Scene() == "ArrowDuel" && menu->HasCompletedOpening();
        });
    }
};

TEST_F(ScreensRender, TheSplashFillsItsBar) {
    env.engine->RunFrames(150);
    const engine::Image img = Frame("splash");
    // Half way: the bar's left part is gold, its right part is the pale track.
    EXPECT_TRUE(Near(At(img, {200, 250}), {255, 205, 70}, 50));
    EXPECT_FALSE(Near(At(img, {520, 250}), {255, 205, 70}, 50));
}

TEST_F(ScreensRender, TheMenuShowsLevelStripAndButtons) {
    ASSERT_TRUE(WaitForGame());
    env.engine->RunFrames(5);
    const engine::Image img = Frame("menu");
    engine::SceneObject& skip = *UIManager::Instance()->Owner().Find("SkipButton")->Find("Face");
    EXPECT_TRUE(
        Near(At(img, ShellBot::ScreenCentre(skip) + engine::Vec2{-50, 12}), {255, 210, 70}, 40));
    // The first node still to come: its dark inner marker.
    engine::SceneObject& inner = *UIManager::Instance()->menuPanel->checkpointNodeInners[0];
    EXPECT_TRUE(Near(At(img, ShellBot::ScreenCentre(inner) + engine::Vec2{6, 0}), {44, 38, 92}));
}

TEST_F(ScreensRender, TheUnlockPanelShowsTwoCardsOverItsSky) {
    ASSERT_TRUE(WaitForGame());
    UIManager::OpenUnlock({"Lq", "Lo"});
    UnlockPanel& panel = *UIManager::Instance()->unlockPanel;
    ASSERT_TRUE(env.StepUntil([&] { return panel.HasCompletedOpening(); }));
    env.engine->RunFrames(20);
    const engine::Image img = Frame("unlock_two");
    // The cards' white bodies, right of their pictures.
    for (auto* button : {panel.optionButton0.Get(), panel.optionButton1.Get()}) {
        const engine::Vec2 c = ShellBot::ScreenCentre(button->Owner());
        EXPECT_TRUE(Near(At(img, c + engine::Vec2{230, 100}), {255, 255, 255}, 20));
    }
    // The sky's deep violet near the bottom corner.
    const Color32 sky = At(img, {10, 10});
    EXPECT_GT(sky.b, sky.g + 40);
}

TEST_F(ScreensRender, TheSingleOfferCentresItsCard) {
    ASSERT_TRUE(WaitForGame());
    UIManager::OpenUnlock({"Aa", ""});
    env.engine->RunFrames(40);
    Frame("unlock_one");
    UnlockPanel& panel = *UIManager::Instance()->unlockPanel;
    EXPECT_NEAR(ShellBot::ScreenCentre(panel.optionButton0->Owner()).y, 640, 1);
}

TEST_F(ScreensRender, TheSunGlowsGoldAtTheWinPoint) {
    ASSERT_TRUE(WaitForGame());
    SunAnimation::Activate({360, 500});
    env.engine->RunFrames(60);
    const engine::Image img = Frame("sun");
    const Color32 core = At(img, {360, 500});
    EXPECT_GT(core.r, 240);
    EXPECT_GT(core.g, 170);
    EXPECT_LT(core.b, 190);
    SunAnimation::Deactivate();
}

TEST_F(ScreensRender, TheFailOverlayAndSettingsDraw) {
    ASSERT_TRUE(WaitForGame());
    GameManager::FailCallback(0.5f);
    env.engine->RunFrames(20);
    const engine::Image fail = Frame("fail");
    EXPECT_TRUE(Near(At(fail, {360, 600}), {255, 255, 255}, 10)); // the card
    env.engine->RunFrames(20);
    UIManager::Instance()->settingsPanel->Open();
    env.engine->RunFrames(30);
    const engine::Image settings = Frame("settings");
    EXPECT_TRUE(Near(At(settings, {360, 640 + 340}), {255, 255, 255}, 10));
}

} // namespace
