// The platform hopper against what every game must do.
#include <string>

#include "MarsFixture.h"
#include "games/action/Mars/MarsBot.h"
#include "games/support/GameContract.h"

namespace {

using namespace Mars;

struct MarsTraits {
    static constexpr const char* kScene = Mars::kSceneName;
    static void Register() { RegisterGame_Mars(); }
    using Bot = MarsBot;

    static bool Won(const gametest::GameScene& play) { return play.LogCount("game win") > 0; }
    static bool HintShown() {
        GameManager* manager = GameManager::Instance();
        return manager && manager->tutorial && manager->tutorial->ActiveSelf();
    }
    // Whether the lander was launched, and which rockets fire.
    static std::string State() {
        PlayerController* lander = PlayerController::Instance();
        if (!lander) return "no lander";
        return std::string(lander->GetState() == State::Flying ? "flying" : "landed") +
               (lander->FiringLeft() ? " left" : "") + (lander->FiringRight() ? " right" : "");
    }
    // A finger on the right half launches the lander.
    static void PlayOnce(gametest::GameScene& play) {
        play.Press({540, 600});
        play.Frames(2);
        play.Release();
        play.Frames(1);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Mars, GameContract, MarsTraits);
