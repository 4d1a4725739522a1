// The ring shooter against what every game must do.
#include <string>

#include "AAFixture.h"
#include "games/action/AA/InitialAnimator.h"
#include "games/support/GameContract.h"

namespace {

struct AATraits {
    static constexpr const char* kScene = AA::kSceneName;
    static void Register() { RegisterGame_AA(); }
    using Bot = AA::AABot;

    static bool Won(const gametest::GameScene&) {
        AA::RotateManager* disc = AA::RotateManager::Instance();
        // A failed attempt also ends in OVER, so the disc must carry the level's full count as
        // well.
        return disc && disc->state == AA::GameState::OVER &&
               disc->CarriedCount() >= disc->currentLevel.totalCount;
    }
    static bool HintShown() {
        AA::InitialAnimator* hint = AA::InitialAnimator::Instance();
        return hint && hint->Owner().ActiveInHierarchy();
    }
    // The shot count serves as the state: it changes when a press fires. Without a tap manager it
    // reads "none".
    static std::string State() {
        AA::TapManager* taps = AA::TapManager::Instance();
        return taps ? std::to_string(taps->Shots()) : "none";
    }
    static void PlayOnce(gametest::GameScene& play) { play.Tap({360, 200}); }
};

} // namespace

// Runs each test of the shared contract suite with these traits, which are its only link to this
// game.
INSTANTIATE_TYPED_TEST_SUITE_P(AA, GameContract, AATraits);
