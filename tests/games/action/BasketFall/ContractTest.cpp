// The rope basket against what every game must do.
#include <string>

#include "BasketFallFixture.h"
#include "games/action/BasketFall/BasketFallBot.h"
#include "games/support/GameContract.h"

namespace {

using namespace BasketFall;

// Holds no state of its own: each answer is read from the log or the live GameManager when asked.
struct BasketFallTraits {
    static constexpr const char* kScene = BasketFall::kSceneName;
    static void Register() { RegisterGame_BasketFall(); }
    using Bot = BasketFallBot;

    // Reads the log, so it needs no live GameManager.
    static bool Won(const gametest::GameScene& play) { return play.LogCount("Game Win") > 0; }
    static bool HintShown() {
        GameManager* manager = GameManager::Instance();
        // Checked link by link, so a scene that isn't built yet counts as no hint.
        return manager && manager->uiController && manager->uiController->tutorialHolder &&
               manager->uiController->tutorialHolder->ActiveSelf();
    }
    // Whether the rope is whole.
    static std::string State() {
        GameManager* manager = GameManager::Instance();
        if (!manager || !manager->rope) return "no rope";
        return manager->rope->isRopeCut ? "cut" : "whole";
    }
    // On a hanging ball this tap cuts the rope, turning State() from "whole" to "cut".
    static void PlayOnce(gametest::GameScene& play) { play.Tap({360, 700}); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(BasketFall, GameContract, BasketFallTraits);
