// The shape slicer against what every game must do.
#include <string>

#include "SliceFixture.h"
#include "games/action/SliceHalf/SliceHalfBot.h"
#include "games/support/GameContract.h"

namespace {

using namespace SliceHalf;

bool Cut() {
    TouchController* touch = TouchController::Instance();
    return touch && !touch->Owner().ActiveSelf();
}

struct SliceHalfTraits {
    static constexpr const char* kScene = SliceHalf::kSceneName;
    static void Register() { RegisterGame_SliceHalf(); }
    using Bot = SliceHalfBot;

    // The shape was cut and the cut was not sent back.
    static bool Won(const gametest::GameScene& play) { return Cut() && !play.FailShown(); }
    static bool HintShown() {
        GameManager* manager = GameManager::Instance();
        return manager && manager->tutorial && manager->tutorial->ActiveSelf();
    }
    static std::string State() {
        Slicer* slicer = Slicer::Instance();
        const std::string label = slicer && slicer->text1 ? slicer->text1->GetText() : "";
        return (Cut() ? "cut " : "whole ") + label;
    }
    // A stroke across the middle of the level's square.
    static void PlayOnce(gametest::GameScene& play) {
        play.Drag(SliceHalf::testing::ToScreen({-2.8f, 0.3f}),
                  SliceHalf::testing::ToScreen({2.8f, -0.3f}), 6);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(SliceHalf, GameContract, SliceHalfTraits);
