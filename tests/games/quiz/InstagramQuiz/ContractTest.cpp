// The follower quiz against what every game must do.
#include <string>

#include "SortFixture.h"
#include "games/support/GameContract.h"

namespace {

using InstagramQuiz::DraggableUI;
using InstagramQuiz::SortingController;
using InstagramQuiz::testing::SortScene;

struct InstagramQuizTraits {
    static constexpr const char* kScene = InstagramQuiz::kSceneName;
    static void Register() { RegisterGame_InstagramQuiz(); }
    using Bot = InstagramQuiz::InstagramQuizBot;

    static bool Won(const gametest::GameScene&) { return SortingController::GameOver(); }
    static bool HintShown() {
        auto* c = SortingController::Instance();
        return c && c->Tutorial && c->Tutorial->ActiveInHierarchy();
    }
    static std::string State() {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            const DraggableUI& card = SortScene::Card(i);
            const engine::Vec2 at = card.Rect().AnchoredPosition();
            s += std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                 (card.inCorrectPos ? "+" : "-") + ";";
        }
        return s;
    }
    static void PlayOnce(gametest::GameScene& play) {
        DraggableUI& card = SortScene::Card(0);
        play.Drag(card.ScreenPosition(), SortScene::SlotScreen(SortScene::RightSlot(card)), 8);
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(InstagramQuiz, GameContract, InstagramQuizTraits);
