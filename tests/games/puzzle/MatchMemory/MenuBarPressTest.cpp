// Presses on the shell's UI over the grid belong to the shell: a tap on a popup's button lying
// over a card turns no card and keeps the hint up. (Presses on the menu bar are checked for
// every game by the shared suite.)
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuild.h"

using namespace MatchMemory;
using engine::Vec2;
using MatchMemory::testing::MemoryScene;
using MatchMemory::testing::WinCount;

namespace {

bool HintShown() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->tutorial && manager->tutorial->ActiveInHierarchy();
}

int OpenCards(const MemoryScene& scene) {
    int n = 0;
    for (Face* f : scene.Cards())
        n += f->isOpen ? 1 : 0;
    return n;
}

} // namespace

TEST(MemoryShellPopup, ATapOnAPopupButtonOverACardTurnsNothing) {
    MemoryScene scene;
    scene.Load(); // a first visit: the hint is up
    ASSERT_TRUE(HintShown());

    // The shell's popup, kept across scenes, with a button lying over the first card.
    Face& card = *scene.Cards()[0];
    const Vec2 at = ScreenPointOf(card.GetTransform().Position());
    engine::ui::Canvas& popup = engine::ui::CreateCanvas("Popup", 100);
    popup.Owner().SetPersistent(true);
    engine::ui::Button& ok = engine::ui::CreateButton("Ok", &popup.Owner(), "OK", {120, 80});
    engine::ui::RectTransform::Of(ok.Owner()).Place({0, 0}, at, {120, 80});
    int okClicks = 0;
    ok.onClick.AddListener([&] { ++okClicks; });

    scene.GameScene::Tap(at);
    scene.Seconds(1);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(OpenCards(scene), 0);
    EXPECT_EQ(GameManager::openedImageCount(), 0);
    EXPECT_TRUE(HintShown());

    // With the popup gone the same tap turns the card and hides the hint.
    popup.Owner().SetActive(false);
    scene.Tap(card);
    EXPECT_TRUE(card.isOpen);
    EXPECT_FALSE(HintShown());
}

TEST(MemoryMenuBarBot, StillWinsEveryLevelUnderTheBar) {
    for (int level = 0; level <= 12; ++level) {
        MemoryScene scene({.menuBar = true});
        scene.Load(level);
        engine::SceneObject::Create("Bot").AddComponent<MatchMemoryBot>();
        for (int i = 0; i < 60 * 30 && WinCount(scene.log) == 0; ++i)
            scene.Frames(1);
        EXPECT_EQ(WinCount(scene.log), 1) << "level " << level;
        EXPECT_EQ(scene.Bar()->SkipClicks() + scene.Bar()->SettingsClicks(), 0);
    }
}
