// The first-visit hint: shown once per scene, and gone at the first press on the game from the
// frame after it opened; a press on the shell's overlay does not count.
#include <gtest/gtest.h>

#include "KitScene.h"
#include "engine/core/ObjectRef.h"
#include "games/common/FirstVisitHint.h"

namespace kittest {
namespace {

using gametest::MenuBar;

// Opens the hint at its start, as the action games do.
class HintOwner : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::SceneObject> hint;
    bool shown = false;
    void Start() override { shown = games::OpenFirstVisitHint(*this, hint); }
};

void BuildHint() {
    engine::SceneObject& hint = engine::SceneObject::Create("Hint");
    hint.SetActive(false);
    engine::SceneObject::Create("Owner").AddComponent<HintOwner>().hint = hint;
}

engine::SceneObject* Hint(const gametest::GameScene& play) {
    for (engine::SceneObject* root : play.engine->GetWorld().Roots())
        if (root->Name() == "Hint") return root;
    return nullptr;
}

TEST(GamesFirstVisitHint, ShowsOnTheFirstVisitUntilAPressOnTheGame) {
    KitScene play(BuildHint, {.menuBar = true});
    play.Load(0, /*firstVisit=*/true);
    ASSERT_NE(Hint(play), nullptr);
    EXPECT_TRUE(Hint(play)->ActiveSelf());
    EXPECT_TRUE(play.engine->GetWorld().FindComponent<HintOwner>()->shown);
    play.Tap(MenuBar::kSkip);
    play.Frames(5);
    EXPECT_TRUE(Hint(play)->ActiveSelf());
    play.Tap({360, 640});
    EXPECT_FALSE(Hint(play)->ActiveSelf());

    // The key is spent: the next visit shows nothing.
    play.Reload(2);
    EXPECT_FALSE(Hint(play)->ActiveSelf());
    EXPECT_FALSE(play.engine->GetWorld().FindComponent<HintOwner>()->shown);
}

TEST(GamesFirstVisitHint, ThePressThatStartsTheLevelIsNotTheAnswer) {
    KitScene play(BuildHint);
    play.Load(0, /*firstVisit=*/true, 0);
    // A finger going down in the level's first frame.
    play.Press({360, 640});
    play.Frames(1);
    EXPECT_TRUE(Hint(play)->ActiveSelf());
    play.Release();
    play.Frames(2);
    EXPECT_TRUE(Hint(play)->ActiveSelf());
    play.Tap({360, 640});
    EXPECT_FALSE(Hint(play)->ActiveSelf());
}

TEST(GamesFirstVisitHint, AHintBuiltShownStaysOnlyOnTheFirstVisit) {
    for (bool first : {true, false}) {
        bool shown = !first;
        KitScene play([&shown] {
            shown = games::ShowHintOnFirstVisit(&engine::SceneObject::Create("Hint"));
        });
        play.Load(0, first);
        EXPECT_EQ(shown, first);
        EXPECT_EQ(Hint(play)->ActiveSelf(), first);
    }
}

} // namespace
} // namespace kittest
