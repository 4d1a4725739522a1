// The snake bend against what every game must do.
#include <string>

#include "BendFixture.h"
#include "games/action/Bend/BendBot.h"
#include "games/support/GameContract.h"

namespace {

using namespace Bend;

// Lets the shared typed contract suite drive this game by touch and read win, hint and state from
// the current snake. The hooks keep nothing between calls, and each reading copes with no snake
// being there.
struct BendTraits {
    static constexpr const char* kScene = Bend::kSceneName;
    static void Register() { RegisterGame_Bend(); }
    using Bot = BendBot;

    static bool Won(const gametest::GameScene&) {
        Snake* snake = Snake::Instance();
        return snake && snake->Won();
    }
    static bool HintShown() {
        Snake* snake = Snake::Instance();
        return snake && snake->Tutorial && snake->Tutorial->ActiveSelf();
    }
    // The snake's length and whether it is falling.
    static std::string State() {
        Snake* snake = Snake::Instance();
        if (!snake) return "no snake";
        return std::to_string(snake->Length()) + (snake->IsAnimating() ? " falling" : " ready");
    }
    static void PlayOnce(gametest::GameScene& play) {
        // The press frame grows nothing, so ten held frames give nine of growth: 1 + 9 * 5 / 60 =
        // 1.75 units. The frame after the release starts the fall.
        play.Press({360, 640});
        play.Frames(10);
        play.Release();
        play.Frames(1);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Bend, GameContract, BendTraits);
