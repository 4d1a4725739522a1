// The dunk shot against what every game must do.
#include <cstdio>
#include <string>

#include "DunkFixture.h"
#include "games/action/DunkFlap/DunkFlapBot.h"
#include "games/action/DunkFlap/UIController.h"
#include "games/support/GameContract.h"

namespace {

using namespace DunkFlap;

// Adapts the dunk shot to the shared typed contract suite. The win is read from the log, the hint
// and the ball from live scene objects, so no hook keeps state of its own.
struct DunkFlapTraits {
    static constexpr const char* kScene = DunkFlap::kSceneName;
    static void Register() { RegisterGame_DunkFlap(); }
    using Bot = DunkFlapBot;

    // The line is logged only after the win delay, so this turns true about half a second after
    // the basket itself.
    static bool Won(const gametest::GameScene& play) { return play.LogCount("GAME WIN") > 0; }
    static bool HintShown() {
        auto* ui = engine::Engine::Current().GetWorld().FindComponent<UIController>();
        return ui && ui->Tutorial && ui->Tutorial->ActiveSelf();
    }
    // Whether the ball was let go, and where it is.
    static std::string State() {
        GameManager* manager = GameManager::Instance();
        InputController* input = InputController::Instance();
        if (!manager || !input || !input->ballRb) return "no ball";
        const engine::Vec2 p = input->ballRb->Position();
        char where[64];
        std::snprintf(where, sizeof where, " %.3f %.3f", p.x, p.y);
        // The std::string is needed for the +, since two character pointers cannot be added.
        return (manager->isPlaying ? "playing" : "waiting") + std::string(where);
    }
    static void PlayOnce(gametest::GameScene& play) {
        // The first tap only lets the hanging ball go, with no kick.
        play.Tap({360, 500});
        play.Frames(10); // the released ball falls
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(DunkFlap, GameContract, DunkFlapTraits);
