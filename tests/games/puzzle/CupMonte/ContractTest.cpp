// The cup game against what every game must do.
#include <string>

#include "CupFixture.h"
#include "games/support/GameContract.h"

namespace {

using CupMorte::CupController;

struct CupMonteTraits {
    static constexpr const char* kScene = CupMorte::kSceneName;
    static void Register() { RegisterGame_CupMonte(); }
    using Bot = CupMorte::CupMonteBot;

    static bool Won(const gametest::GameScene&) {
        // Without a controller the answer is simply no, so this can be asked before one exists.
        CupController* c = CupController::Instance();
        return c && c->GetStage() == CupMorte::Stage::Won;
    }
    static bool HintShown() {
        CupController* c = CupController::Instance();
        return c && c->Tutorial && c->Tutorial->ActiveInHierarchy();
    }
    static std::string State() {
        CupController* c = CupController::Instance();
        if (!c) return "none";
        // The three values run together with no separator: whether play has begun, the stage's
        // number, and whether a pick is accepted.
        return std::to_string(c->isPlaying) + std::to_string(static_cast<int>(c->GetStage())) +
               std::to_string(c->selectionReady);
    }
    // The first press starts the round wherever it lands on the canvas, so this point need not hit
    // a cup.
    static void PlayOnce(gametest::GameScene& play) { play.Tap({360, 300}); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(CupMonte, GameContract, CupMonteTraits);
