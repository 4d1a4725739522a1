// Presses on UI over the grid belong to the UI: a tap on the shell's menu bar (a stand-in built
// from the same widgets) or on a button lying over a card turns no card and keeps the hint up.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"
#include "engine/ui/UISystem.h"
#include "games/MenuBar.h"

using namespace MatchMemory;
using engine::Vec2;
using gametest::MenuBar;
using MatchMemory::testing::MemoryScene;
using MatchMemory::testing::WinCount;

namespace {

bool HintShown() {
    GameManager* manager = GameManager::Instance.Get();
    return manager && manager->tutorial && manager->tutorial->ActiveInHierarchy();
}

int OpenCards(const MemoryScene& scene) {
    int n = 0;
    for (Face* f : scene.Cards())
        n += f->isOpen ? 1 : 0;
    return n;
}

class MemoryMenuBar : public ::testing::Test {
  protected:
    MemoryMenuBar() { scene.engine->AddSystem(std::make_unique<engine::ui::UISystem>()); }
    MemoryScene scene;
    MenuBar bar;
};

} // namespace

TEST_F(MemoryMenuBar, TapsOnTheBarOrOnAButtonOverACardTurnNothing) {
    scene.Load(); // a first visit: the hint is up
    ASSERT_TRUE(HintShown());
    ASSERT_TRUE(MenuBar::OnBar(MenuBar::kSkip));

    // A popup's button lying over the first card, on a canvas above the game.
    Face& card = *scene.Cards()[0];
    const Vec2 at = ScreenPointOf(card.GetTransform().Position());
    engine::ui::Canvas& popup = engine::ui::CreateCanvas("Popup", 100);
    engine::ui::Button& ok = engine::ui::CreateButton("Ok", &popup.Owner(), "OK", {120, 80});
    engine::ui::RectTransform::Of(ok.Owner()).Place({0, 0}, at, {120, 80});
    int okClicks = 0;
    ok.onClick.AddListener([&] { ++okClicks; });

    for (Vec2 p : {MenuBar::kSkip, MenuBar::kSettings, at}) {
        scene.input->Tap(0, p);
        scene.Frames(2);
    }
    scene.Seconds(1);
    EXPECT_EQ(bar.SkipClicks(), 1);
    EXPECT_EQ(bar.SettingsClicks(), 1);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(OpenCards(scene), 0);
    EXPECT_EQ(GameManager::openedImageCount, 0);
    EXPECT_TRUE(HintShown());

    // With the popup gone the same tap turns the card and hides the hint.
    popup.Owner().SetActive(false);
    scene.Tap(card);
    EXPECT_TRUE(card.isOpen);
    EXPECT_FALSE(HintShown());
}

TEST(MemoryMenuBarBot, StillWinsEveryLevelUnderTheBar) {
    for (int level = 0; level <= 12; ++level) {
        MemoryScene scene;
        scene.engine->AddSystem(std::make_unique<engine::ui::UISystem>());
        MenuBar bar;
        scene.Load(level);
        engine::SceneObject::Create("Bot").AddComponent<MatchMemoryBot>();
        for (int i = 0; i < 60 * 30 && WinCount(scene.log) == 0; ++i)
            scene.Frames(1);
        EXPECT_EQ(WinCount(scene.log), 1) << "level " << level;
        EXPECT_EQ(bar.SkipClicks() + bar.SettingsClicks(), 0);
    }
}
