// The archery duel against what every game must do.
#include <cmath>
#include <string>

#include "DuelFixture.h"
#include "games/action/ArrowDuel/ArrowDuelBot.h"
#include "games/action/ArrowDuel/GameManager.h"
#include "games/action/ArrowDuel/PlayerController.h"
#include "games/action/ArrowDuel/TouchController.h"
#include "games/support/GameContract.h"

namespace {

using namespace ArrowDuel;

// Everything here is static because the shared suite takes this struct as a type parameter and
// needs no object of it.
struct ArrowDuelTraits {
    static constexpr const char* kScene = ArrowDuel::kSceneName;
    static void Register() { RegisterGame_ArrowDuel(); }
    using Bot = ArrowDuelBot;

    // A missing manager counts as not won, so this can be asked when no duel is loaded.
    static bool Won(const gametest::GameScene&) {
        return GameManager::Instance() && GameManager::Instance()->isGameWon;
    }
    static bool HintShown() {
        GameManager* manager = GameManager::Instance();
        return manager && manager->tutorial && manager->tutorial->ActiveSelf();
    }
    // Arrows shot and where the archer aims (whole degrees).
    static std::string State() {
        // Both the archer and its upper body are needed for an aim; without either, a fixed text
        // is returned instead of reading through null.
        PlayerController* player = PlayerController::Instance();
        if (!player || !player->upperBody) return "no archer";
        const float aim = player->upperBody->GetTransform().LocalEulerAngles().z;
        // Rounding to whole degrees keeps tiny float differences in the aim from changing the
        // text.
        return std::to_string(player->shootCount) + " shot, aim " +
               std::to_string(std::lround(aim));
    }
    // A pull that strikes the opponent, released.
    static void PlayOnce(gametest::GameScene& play) {
        const std::optional<Shot> shot = SolveStrike(21);
        ASSERT_TRUE(shot);
        // Inverts the mapping from pull to speed: kMinForce gives power 0 and maxForce gives 1.
        // The length below scales that by the longest pull, a fraction of the screen width.
        const float power =
            (shot->speed - kMinForce) / (PlayerController::Instance()->maxForce - kMinForce);
        const float length =
            power * TouchController::MaxDistance() * TouchController::ScreenWidth();
        const engine::Vec2 from{360, 640};
        // The drag runs opposite to the shot, so an arrow meant to go up and to the right needs a
        // pull down and to the left.
        play.Drag(from, from - engine::Vec2{std::cos(shot->angle), std::sin(shot->angle)} * length);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(ArrowDuel, GameContract, ArrowDuelTraits);
