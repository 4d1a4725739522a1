/*
 * Checks when the rating panel appears, what its buttons do and that it remembers having been
 * shown. The fixture keeps preferences in a file, so calling Run() again acts as a restart on the
 * same device. A test calls Run() first, then plays games or shows the panel directly, and taps
 * buttons through the real input path. Frames are run after each of these actions in the helpers
 * so that the SDK can react before the result is read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/standard/StandardEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/bootstrap/VexBehaviour.h"
#include "sdk/bootstrap/VexServices.h"
#include "sdk/rater/VexAppRater.h"
#include "sdk/rater/VexCanvas.h"

using engine::AppInfo;
using engine::PlayerPrefs;

namespace {

// The SDK's canvas on a store kept in a file, so a restart (a new engine) sees the last run's.
class AppRater : public ::testing::Test {
  protected:
    // One file per test: the suite's tests may run side by side.
    const std::string path = ::testing::TempDir() + "app_rater_" + TestName() + ".sqlite3";
    // Parameterised tests have '/' in their names, which would be taken as a folder in the path,
    // so it is replaced.
    static std::string TestName() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : n)
            if (c == '/') c = '_';
        return n;
    }
    engine::StandardEngine built;

    // A file left by an earlier run would already hold the shown mark and change the result.
    void SetUp() override { std::filesystem::remove(path); }
    void TearDown() override {
        // The engine goes first, then AppInfo, whose static values would otherwise carry over into
        // the next test.
        built = {};
        AppInfo::Reset();
    }
    void Run(bool withCanvas = true) {
        // The old engine is released before the new one is made, so that two engines never have
        // the same preferences file open.
        built = {};
        engine::StandardEngineOptions eo;
        eo.render.drawEveryFrame = false;
        eo.prefsInMemory = false;
        eo.prefsPath = path;
        eo.screenWidth = 720;
        eo.screenHeight = 1280;
        built = engine::MakeStandardEngine(eo);
        AppInfo::SetProductName("Mini Games");
        AppInfo::SetIdentifier("com.vexnext.minigames");
        VexServices services;
        // The word "placeholder" gives way to the app's identifier when the page is opened, as the
        // rate button test shows.
        services.StoreAddress = "https://store.example/apps/details?id=placeholder";
        services.Apply();
        if (withCanvas) VexCanvas::Create();
        built.engine->RunFrames(2);
    }
    void Games(int n) {
        for (int i = 0; i < n; ++i) {
            VexBehaviour::OnGamePlayed();
            built.engine->RunFrames(1);
        }
    }
    // Needs a canvas, so it can't be used after Run(false).
    engine::SceneObject& RateUs() { return *VexCanvas::Instance()->RateUs; }
    bool Showing() { return RateUs().ActiveInHierarchy(); }
    void TapOn(const char* name) {
        engine::SceneObject* o = RateUs().Find(name);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(o, nullptr) << name;
        const auto* canvas = engine::ui::Canvas::Find(*o);
        const auto corners = engine::ui::RectTransform::Of(*o).GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so the mean of their screen positions is the
        // centre of the button.
        built.input->Tap(
            0, (canvas->WorldToScreen(corners[0]) + canvas->WorldToScreen(corners[2])) * 0.5f);
        built.engine->RunFrames(3);
    }
};

TEST_F(AppRater, WithAMinimumOfThreeTheThirdGameShowsItOncePerDevice) {
    Run();
    VexAppRater::Initialize(3);
    Games(2);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(PlayerPrefs::HasKey(VexAppRater::kShownKey));
    Games(1);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(PlayerPrefs::GetInt(VexAppRater::kShownKey), 1);
    TapOn("BackButton");
    EXPECT_FALSE(Showing());
    // With the two games before and the one that showed it, the count is now well past the
    // minimum, yet the panel stays closed.
    Games(5);
    EXPECT_FALSE(Showing());

    Run(); // a restart on the same device
    VexAppRater::Initialize(3);
    // Twice the minimum is played, so it is the mark kept in the file, not a low count, that holds
    // the panel back.
    Games(6);
    EXPECT_FALSE(Showing());
    // The test panel's way still shows it.
    VexAppRater::ForceShow();
    EXPECT_TRUE(Showing());
}

TEST_F(AppRater, WithTheMinimumLeftAtZeroTheFirstGameShowsIt) {
    Run();
    EXPECT_EQ(VexAppRater::MinimumGamesPlayed(), 0);
    Games(1);
    EXPECT_TRUE(Showing());
}

TEST_F(AppRater, WithoutItsCanvasTheRaterIsNotMarkedShown) {
    Run(false);
    // With nothing on screen the mark must not be written, or the device would count as having
    // seen a panel that never appeared.
    VexAppRater::Show();
    EXPECT_FALSE(PlayerPrefs::HasKey(VexAppRater::kShownKey));
    Run();
    VexAppRater::Show();
    EXPECT_TRUE(Showing());
}

TEST_F(AppRater, ThePanelAsksByNameAndRateOpensTheStorePage) {
    Run();
    VexAppRater::ForceShow();
    built.engine->RunFrames(2);
    auto* text = RateUs().Find("Text")->GetComponent<engine::ui::Text>();
    // The name in the sentence is the product name set in Run().
    EXPECT_EQ(text->text,
              "If you are enjoying Mini Games, would you mind taking a moment to rate it?");
    TapOn("RateButton");
    EXPECT_FALSE(Showing());
    EXPECT_EQ(AppInfo::LastOpenedURL(),
              "https://store.example/apps/details?id=com.vexnext.minigames");
}

TEST_F(AppRater, ASecondCanvasDestroysItself) {
    Run();
    VexCanvas* first = VexCanvas::Instance();
    VexCanvas::Create();
    built.engine->RunFrames(2);
    // The first canvas stays the instance, and the game below shows that its panel still works
    // after the second one has gone.
    EXPECT_EQ(VexCanvas::Instance(), first);
    Games(1);
    EXPECT_TRUE(Showing());
}

} // namespace
