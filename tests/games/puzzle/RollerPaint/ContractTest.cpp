// The roller grid against what every game must do.
#include <string>

#include "RollerFixture.h"
#include "games/puzzle/RollerPaint/RollerPaintBot.h"
#include "games/puzzle/RollerPaint/UIController.h"
#include "games/support/GameContract.h"

namespace {

using namespace RollerPaint;

struct RollerPaintTraits {
    static constexpr const char* kScene = RollerPaint::kSceneName;
    static void Register() { RegisterGame_RollerPaint(); }
    using Bot = RollerPaintBot;

    static bool Won(const gametest::GameScene&) {
        return GameManager::Instance() && GameManager::Instance()->Won();
    }
    static bool HintShown() {
        UIController* ui = UIController::Instance();
        return ui && ui->tutorialHolder && ui->tutorialHolder->ActiveSelf();
    }
    // The ball's cell and whether it rolls.
    static std::string State() {
        InputController* input = InputController::Instance();
        Part* ball = input ? input->playerPart.Get() : nullptr;
        if (!ball) return "no ball";
        return std::to_string(ball->column) + "," + std::to_string(ball->row) +
               (input->isMoving ? " rolling" : "");
    }
    // A swipe up on the grid, then frames until the ball rests.
    static void PlayOnce(gametest::GameScene& play) {
        const engine::Vec2 from{360, 500};
        play.Drag(from, from + engine::Vec2{0, 3 * InputController::Instance()->Step}, 2);
        play.StepUntil([] { return !InputController::Instance()->isMoving; });
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(RollerPaint, GameContract, RollerPaintTraits);
