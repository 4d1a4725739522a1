/*
 * Checks when the shell's screens come into being and what they hold once they do. A test starts
 * the shell through ShellTestEnv, runs it up to some point and then looks at the UIManager's
 * slots, where Peek and IsBuilt only observe while Get builds on first use. A test about who
 * builds a screen must therefore watch it through Peek, or the check itself would do the building.
 * Tests that need the game scene call HandOver first. Later tests follow the painted pictures too:
 * how large they are, when they appear and when their memory is let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestEnv.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/MenuPanel.h"
#include "shell/SettingsPanel.h"
#include "shell/ShellBot.h"
#include "shell/ShellLook.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"
#include "ui/RatePanel.h"
#include "ui/Review.h"

namespace {

// The start-up scene after its first frame: the screens a player may not see for a while are
// only built when something first asks for them.
class LazyScreens : public ::testing::Test {
  protected:
    ShellTestEnv env;
    void SetUp() override {
        env.Start();
        env.engine->Step();
    }
    // Dereferences the instance without a check, so it may be used only after SetUp has started
    // the scene.
    UIManager& UI() { return *UIManager::Instance(); }
    engine::Transform& Canvas() { return UI().canvas->GetTransform(); }
    // Lists the direct children only, in sibling order, which is the order the tests compare with.
    // Something nested deeper, such as the rating prompt under Review, does not show up here.
    std::vector<std::string> CanvasChildren() {
        std::vector<std::string> names;
        for (size_t i = 0; i < Canvas().ChildCount(); ++i)
            names.push_back(Canvas().Child(i).Owner().Name());
        return names;
    }
    // Runs the start-up scene until the game scene has taken over and its menu stands fully open.
    // It looks at the menu through Peek, so the wait never builds the menu itself, and it tests
    // the pointer first because the scene's name may change before the menu exists.
    void HandOver() {
        ASSERT_TRUE(env.StepUntil([&] {
            return env.Scene() == "ArrowDuel" && UI().menuPanel.Peek() &&
                   UI().menuPanel.Peek()->HasCompletedOpening();
        }));
    }
    // Alpha of the middle pixel of what an image shows (0 for a blank picture).
    static int MiddleAlpha(const engine::ui::Image& image) {
        // A sprite may be a part of a larger texture, so the region's own corner is added to half
        // its size: a region that starts at x 100 and is 40 wide is sampled at x 120.
        const engine::Sprite& s = image.sprite;
        if (!s.texture) return 0;
        return s.texture->Pixels()
            .At(s.region.x + s.region.width / 2, s.region.y + s.region.height / 2)
            .a;
    }
    engine::ui::Image& SunImage() {
        return *SunAnimation::Instance()->Owner().GetComponent<engine::ui::Image>();
    }
};

// The exact child list is the stronger check: a screen built early would appear in it even if its
// slot did not say so. The sun differs from the screens, since its object and image exist from the
// start and only the picture is missing.
TEST_F(LazyScreens, NoneIsBuiltForTheFirstFrame) {
    EXPECT_FALSE(UI().menuPanel.IsBuilt());
    EXPECT_FALSE(UI().fail.IsBuilt());
    EXPECT_FALSE(UI().unlockPanel.IsBuilt());
    EXPECT_FALSE(UI().settingsPanel.IsBuilt());
    EXPECT_FALSE(UI().ratePrompt.IsBuilt());
    EXPECT_EQ(UI().menuPanel.Peek(), nullptr);
    EXPECT_EQ(CanvasChildren(),
              (std::vector<std::string>{"SafeArea", "UITestAds", "Review", "Popup"}));
    EXPECT_FALSE(SunImage().Enabled());
    EXPECT_FALSE(SunImage().sprite);
}

// Whatever the order they are first asked for in, the screens lie on the canvas in the order
// that decides which is drawn over which.
struct BuildOrder {
    const char* name;
    // Holds each number at most once and may leave some out; a screen left out must not appear on
    // the canvas.
    std::vector<int> order; // 0 fail, 1 unlock, 2 settings
};

// LazyScreens is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LazyScreenOrder : public LazyScreens, public ::testing::WithParamInterface<BuildOrder> {};

// The expected list is made by walking the fixed order 0, 1, 2 and keeping the numbers that were
// asked for. So {1, 2, 0} and {2, 1, 0} both give Fail, UnlockPanel, SettingsPanel between
// SafeArea and the three eager children, while {1} gives UnlockPanel alone there.
TEST_P(LazyScreenOrder, ScreensTakeTheirPlaceOnTheCanvas) {
    for (int which : GetParam().order) {
        // Each branch compares with nullptr itself, because the slots hand out pointers to
        // different types that one conditional expression could not yield.
        const bool built = which == 0   ? UI().fail.Get() != nullptr
                           : which == 1 ? UI().unlockPanel.Get() != nullptr
                                        : UI().settingsPanel.Get() != nullptr;
        ASSERT_TRUE(built) << which;
    }
    std::vector<std::string> expected{"SafeArea"};
    for (int which = 0; which < 3; ++which)
        for (int built : GetParam().order)
            if (built == which)
                expected.push_back(which == 0   ? "Fail"
                                   : which == 1 ? "UnlockPanel"
                                                : "SettingsPanel");
    for (const char* eager : {"UITestAds", "Review", "Popup"})
        expected.push_back(eager);
    EXPECT_EQ(CanvasChildren(), expected);
}

INSTANTIATE_TEST_SUITE_P(Shell, LazyScreenOrder,
                         ::testing::Values(BuildOrder{"FrontFirst", {2, 1, 0}},
                                           BuildOrder{"BackFirst", {0, 1, 2}},
                                           BuildOrder{"Middle", {1}},
                                           BuildOrder{"Scattered", {1, 2, 0}},
                                           BuildOrder{"SettingsAlone", {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Open follows Get with no frame in between, so the panel has to be ready for use when Get
// returns. Counting the components below the UIManager shows that the second Get added no copy.
TEST_F(LazyScreens, AScreenIsBuiltOnceAndAwakeWhenFirstAskedFor) {
    SettingsPanel* settings = UI().settingsPanel.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(UI().settingsPanel.Get(), settings);
    EXPECT_EQ(UI().Owner().GetComponentsInChildren<SettingsPanel>().size(), 1u);
    // Asked for and opened in one go, as a button does.
    settings->Open();
    EXPECT_TRUE(settings->IsOpen());
    ASSERT_TRUE(env.StepUntil([&] { return settings->HasCompletedOpening(); }, 120));
    EXPECT_NE(settings->Owner().Find("Content/Card/Privacy Policy"), nullptr);
}

TEST_F(LazyScreens, TheHandOverBuildsTheMenuWithItsButtons) {
    HandOver();
    MenuPanel& menu = *UI().menuPanel.Peek();
    EXPECT_TRUE(menu.IsOpen());
    for (const char* part : {"LevelCard", "SettingsButton", "SkipButton", "Goal"})
        EXPECT_NE(menu.Owner().Find(part), nullptr) << part;
    for (int i = 0; i < MenuPanel::kNodeCount; ++i) {
        EXPECT_TRUE(menu.checkpointNodes[i]) << i;
        EXPECT_TRUE(menu.checkpointNodeInners[i]) << i;
    }
    EXPECT_FALSE(UI().settingsPanel.IsBuilt());
    // The gear builds the settings and opens them at once.
    env.Tap(ShellBot::ScreenCentre(*menu.Owner().Find("SettingsButton")));
    env.engine->RunFrames(3);
    // Asserted before the slot is used in the next line, so that this use cannot be what builds
    // the panel.
    ASSERT_TRUE(UI().settingsPanel.IsBuilt());
    EXPECT_TRUE(UI().settingsPanel->IsOpen());
}

TEST_F(LazyScreens, TheFirstFailShowsTheOverlayWithItsCard) {
    HandOver();
    EXPECT_FALSE(UI().fail.IsBuilt());
    // No frame runs between this call and the checks below, so the callback itself has to build
    // the overlay and make it active. After the 40 frames the overlay is hidden but not destroyed,
    // as the same pointer is still read.
    GameManager::FailCallback(0.5f);
    engine::SceneObject* fail = UI().fail.Peek();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->ActiveSelf());
    ASSERT_NE(fail->Find("Card/Title"), nullptr);
    env.engine->RunFrames(40);
    EXPECT_FALSE(fail->ActiveSelf());
}

TEST_F(LazyScreens, TheFirstOfferShowsBothCardsPainted) {
    HandOver();
    UIManager::OpenUnlock({"Lq", "Lo"});
    UnlockPanel* panel = UI().unlockPanel.Peek();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(UI().menuPanel.Peek()->IsOpen());
    // MiddleAlpha gives 0 for an image without a texture, so 255 shows that each card was already
    // painted when OpenUnlock returned, with no frame run since.
    for (const auto* button : {panel->optionButton0.Get(), panel->optionButton1.Get()}) {
        ASSERT_NE(button, nullptr);
        const auto& image = *button->Owner().GetComponent<engine::ui::Image>();
        EXPECT_EQ(MiddleAlpha(image), 255) << button->Owner().Name();
    }
    EXPECT_EQ(panel->optionButton1->Owner().GetComponent<engine::ui::Image>()->sprite,
              panel->PictureFor("Lo"));
}

TEST_F(LazyScreens, TheUnlockPanelIsBuiltAheadAWhileIntoTheFirstGame) {
    HandOver();
    EXPECT_FALSE(UI().unlockPanel.IsBuilt());
    // The first wait reaches the building of the closed panel, the second of the same length the
    // release of what it painted. The 2 extra frames keep the check off the exact frame on which
    // the count runs out.
    env.engine->RunFrames(UIManager::kUnlockAheadFrames + 2);
    UnlockPanel* panel = UI().unlockPanel.Peek();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsOpen());
    env.engine->RunFrames(UIManager::kUnlockAheadFrames + 2);
    // What it painted ahead is let go: no card is kept while no offer shows.
    EXPECT_TRUE(panel->gameSpritesDict.empty());
    EXPECT_TRUE(UI().menuPanel.Peek()->IsOpen());
    EXPECT_FALSE(UI().settingsPanel.IsBuilt());
}

// Only the cards of the offer on show exist, at their size on screen; a closed panel holds none.
TEST_F(LazyScreens, OnlyTheOffersCardsExistWhileItShows) {
    HandOver();
    UIManager::OpenUnlock({"Lq", "Lo"});
    UnlockPanel& panel = *UI().unlockPanel.Peek();
    EXPECT_EQ(panel.gameSpritesDict.size(), 2u);
    // A weak pointer lets the test see the texture die without keeping it alive. The block below
    // matters for the same reason: the sprite in it shares ownership, and held could not expire
    // while that sprite lived.
    std::weak_ptr<const engine::Texture> held;
    {
        // The offer named this card "Lq"; asking in capitals still finds its picture.
        const engine::Sprite lq = panel.PictureFor("LQ");
        ASSERT_TRUE(lq.texture);
        const float scale = panel.optionButton0->Owner()
                                .GetComponent<engine::ui::Image>()
                                ->GetCanvas()
                                ->ScaleFactor();
        EXPECT_EQ(lq.texture->Width(), ShellLook::CardPixels(scale).width);
        EXPECT_EQ(lq.texture->Height(), ShellLook::CardPixels(scale).height);
        held = lq.texture;
    }
    panel.OnButtonClickGame1();
    env.engine->RunFrames(60);
    EXPECT_FALSE(panel.IsOpen());
    // The dictionary, the button's image and the texture are checked apart, because a sprite left
    // in either of the first two would keep the texture in memory.
    EXPECT_TRUE(panel.gameSpritesDict.empty());
    EXPECT_FALSE(panel.optionButton0->Owner().GetComponent<engine::ui::Image>()->sprite);
    EXPECT_TRUE(held.expired());
    // A later offer keeps the cards it shows again and lets the others go.
    UIManager::OpenUnlock({"Aa", ""});
    EXPECT_EQ(panel.gameSpritesDict.size(), 1u);
    const engine::Sprite aa = panel.PictureFor("Aa");
    UIManager::OpenUnlock({"Aa", "Zz"});
    EXPECT_EQ(panel.PictureFor("Aa"), aa);
    EXPECT_EQ(panel.gameSpritesDict.size(), 2u);
}

// Review exists from the start with an empty ratePanel, and the request fills it. The slot and
// Review must then point to the same panel, which hangs below Review's object rather than directly
// on the canvas.
TEST_F(LazyScreens, TheRatingPromptIsBuiltWhenFirstAskedToShow) {
    using Orra::Acclaim::Review;
    HandOver();
    EXPECT_FALSE(UI().ratePrompt.IsBuilt());
    ASSERT_NE(Review::_Instance(), nullptr); // its entry point keeps the dates from the start
    EXPECT_FALSE(Review::_Instance()->ratePanel);
    ASSERT_TRUE(UIManager::RequestReview(true));
    ASSERT_TRUE(UI().ratePrompt.IsBuilt());
    Orra::Acclaim::RatePanel* rate = UI().ratePrompt.Peek();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(Review::_Instance()->ratePanel.Get(), rate);
    EXPECT_TRUE(rate->IsOpen());
    EXPECT_NE(rate->Owner().Find("Close"), nullptr);
    EXPECT_EQ(&rate->Owner().GetTransform().Parent()->Owner(), &Review::_Instance()->Owner());
}

TEST_F(LazyScreens, TheSunIsPaintedTheFirstTimeItShows) {
    HandOver();
    SunAnimation::Activate({360, 640});
    env.engine->Step();
    EXPECT_TRUE(SunImage().Enabled());
    EXPECT_EQ(MiddleAlpha(SunImage()), 255);
    // Hidden and shown again within one frame, at another position: the later call has to win when
    // the frame runs.
    SunAnimation::Deactivate();
    SunAnimation::Activate({100, 200});
    env.engine->Step();
    EXPECT_TRUE(SunImage().Enabled());
}

// On any screen a card is painted at the size it is shown at, so it is copied pixel for pixel.
class CardsOnScreens : public ::testing::TestWithParam<std::pair<int, int>> {};

// Makes its own environment, since the screen size has to be given when the environment is
// constructed.
TEST_P(CardsOnScreens, ACardIsPaintedAtItsSizeOnScreen) {
    ShellTestEnv env({}, ScreenOf(GetParam().first, GetParam().second));
    env.Start();
    ASSERT_TRUE(env.StepUntil([&] { return env.Scene() == "ArrowDuel"; }));
    UIManager::OpenUnlock({"Lq", "Zz"});
    UnlockPanel& panel = *UIManager::Instance()->unlockPanel.Peek();
    ASSERT_TRUE(env.StepUntil([&] { return panel.HasCompletedOpening(); }));
    for (auto* button : {panel.optionButton0.Get(), panel.optionButton1.Get()}) {
        const auto& face = *button->Owner().GetComponent<engine::ui::Image>();
        ASSERT_TRUE(face.sprite.texture);
        const float scale = face.GetCanvas()->ScaleFactor();
        // Canvas units times the scale give pixels, rounded to whole ones: a side of 101 units at
        // scale 1.5 is 151.5 and becomes 152.
        EXPECT_EQ(face.sprite.region.width, std::lround(ShellLook::kCardPictureSize.x * scale));
        EXPECT_EQ(face.sprite.region.height, std::lround(ShellLook::kCardPictureSize.y * scale));
        const engine::Rect r = face.GetRectTransform().GetRect();
        // Rounding to whole pixels moves a side by half a pixel at most, which is the tolerance
        // here.
        EXPECT_NEAR(r.width * scale, face.sprite.region.width, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, CardsOnScreens,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1536, 2048},
                                           std::pair{1080, 2340}),
                         [](const auto& info) {
                             // Joined with a letter because gtest allows only letters, digits and
                             // underscores in these names, as in 720x1280.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// The shell's bot only watches the menu and the offer: it must not build them itself.
TEST(LazyScreensWithBots, TheBotLeavesUnbuiltScreensAlone) {
    // The LazyScreens fixture makes its environment with default options, so a test with bots
    // needs one of its own.
    shell::ShellOptions options;
    options.bots = true;
    ShellTestEnv env(options);
    env.Start();
    env.engine->RunFrames(30);
    UIManager& ui = *UIManager::Instance();
    EXPECT_FALSE(ui.menuPanel.IsBuilt());
    EXPECT_FALSE(ui.unlockPanel.IsBuilt());
}

} // namespace
