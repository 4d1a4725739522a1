// The age quiz against what every game must do.
#include <string>

#include "AgeFixture.h"
#include "games/support/GameContract.h"

namespace {

using AgeQuiz::testing::AgeScene;

// Adapts the quiz to the shared typed suite. State comes from the manager singleton, and each
// reader copes with there being none.
struct AgeQuizTraits {
    static constexpr const char* kScene = AgeQuiz::kSceneName;
    static void Register() { RegisterGame_AgeQuiz(); }
    using Bot = AgeQuiz::AgeQuizBot;

    static bool Won(const gametest::GameScene&) {
        auto* m = AgeQuiz::GameManager::Instance();
        return m && m->Won();
    }
    static bool HintShown() {
        auto* m = AgeQuiz::GameManager::Instance();
        return m && m->tutorialHolder && m->tutorialHolder->ActiveInHierarchy();
    }
    static std::string State() {
        auto* m = AgeQuiz::GameManager::Instance();
        if (!m) return "none";
        // Joins both digits and the visible panel, so a change in any of them changes the string:
        // after PlayOnce types a 4 it reads "4||keypad".
        return AgeScene::Tens() + "|" + AgeScene::Ones() + "|" +
               (m->holder->ActiveSelf() ? "keypad" : "hint");
    }
    // Closes the hint, then types a digit.
    static void PlayOnce(gametest::GameScene& play) {
        // Two taps are needed, since the press that closes the hint types nothing.
        play.Tap({360, 300});
        play.Tap(AgeScene::KeyScreen(4));
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(AgeQuiz, GameContract, AgeQuizTraits);
