// The memory game against what every game must do.
#include <string>

#include "SceneFixture.h"
#include "games/support/GameContract.h"

namespace {

using MatchMemory::Face;
using MatchMemory::testing::MemoryScene;

std::vector<Face*> AllCards() {
    return engine::Engine::Current().GetWorld().FindComponents<Face>();
}

// Supplies the shared contract suite with this game's scene, bot and state. Cards are looked up
// anew at each call, so no pointer is kept across a reload.
struct MatchMemoryTraits {
    static constexpr const char* kScene = MatchMemory::kSceneName;
    static void Register() { RegisterGame_MatchMemory(); }
    using Bot = MatchMemory::MatchMemoryBot;

    // Every card is face up.
    static bool Won(const gametest::GameScene&) {
        auto cards = AllCards();
        // Six pairs make twelve cards. Without this check a scene with no cards would count as
        // won, since the loop would find none closed.
        if (cards.size() != 12) return false;
        for (Face* f : cards)
            if (!f->isOpen) return false;
        return true;
    }
    static bool HintShown() {
        auto* manager = MatchMemory::GameManager::Instance();
        return manager && manager->tutorial && manager->tutorial->ActiveInHierarchy();
    }
    // One letter per card, then the number of opened images: twelve closed cards with none opened
    // give twelve dots and a 0.
    static std::string State() {
        std::string s;
        for (Face* f : AllCards())
            s += f->isOpen ? 'o' : '.';
        return s + std::to_string(MatchMemory::GameManager::openedImageCount());
    }
    // Needs at least one card in the scene.
    static void PlayOnce(gametest::GameScene& play) {
        play.Tap(MatchMemory::ScreenPointOf(AllCards().front()->GetTransform().Position()));
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(MatchMemory, GameContract, MatchMemoryTraits);
