// The line dunk against what every game must do.
#include <string>

#include "LineHoopFixture.h"
#include "games/action/LineHoop/LineHoopBot.h"
#include "games/support/GameContract.h"

namespace {

using namespace LineHoop;

// The type parameter of the GameContract suite, so its members are looked up by name at compile
// time and must keep their names.
struct LineHoopTraits {
    static constexpr const char* kScene = LineHoop::kSceneName;
    static void Register() { RegisterGame_LineHoop(); }
    using Bot = LineHoopBot;

    // True once the dunk count equals the level type's ball count, for example 2 of 2. With no
    // manager it is false and the type is not read.
    static bool Won(const gametest::GameScene&) {
        return LevelManager::Instance() &&
               NetTrigger::DunkedBallCount() == LevelManager::ActiveType().BallCount;
    }
    static bool HintShown() {
        LevelManager* manager = LevelManager::Instance();
        LineDrawer* drawer = manager ? manager->LineDrawer.Get() : nullptr;
        return drawer && drawer->Tutorial && drawer->Tutorial->ActiveSelf();
    }
    // The lines drawn.
    static std::string State() {
        // Only the number of lines goes into the text, so a line that changes shape leaves the
        // state the same.
        LevelManager* manager = LevelManager::Instance();
        LineDrawer* drawer = manager ? manager->LineDrawer.Get() : nullptr;
        return drawer ? std::to_string(drawer->Lines.size()) + " lines" : "no drawer";
    }
    // A stroke across the middle of the court.
    static void PlayOnce(gametest::GameScene& play) {
        play.Drag(gametest::ScreenOf({-6, -12, 0}), gametest::ScreenOf({6, -8, 0}));
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(LineHoop, GameContract, LineHoopTraits);
