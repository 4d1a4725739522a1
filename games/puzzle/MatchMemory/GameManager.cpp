/*
 * Judges cards two at a time: each Face reports itself after starting its turn, and the second
 * report compares ids, then either counts a match or sends both cards back. The counters and the
 * list live in one per-engine Turn, which Start clears after having the deck dealt.
 */
#include "games/puzzle/MatchMemory/GameManager.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "games/common/FirstVisitHint.h"
#include "games/puzzle/MatchMemory/Deck.h"
#include "games/puzzle/MatchMemory/Face.h"
#include "games/puzzle/MatchMemory/PuzzleGenerator.h"
#include "shell/GameManager.h"
#include "shell/PrefsManager.h"

namespace MatchMemory {

GameManager::Turn& GameManager::TurnState() {
    return engine::EngineState<Turn>();
}
int32_t& GameManager::openedImageCount() {
    return TurnState().openedImageCount;
}
int32_t& GameManager::matchCount() {
    return TurnState().matchCount;
}
std::vector<engine::ObjectRef<Face>>& GameManager::openedList() {
    return TurnState().openedList;
}

void GameManager::Awake() {
    if (!ClaimInstance(*this, false)) return;
    games::ShowHintOnFirstVisit(tutorial.Get());
}

void GameManager::Start() {
    // Every object of the scene exists by now.
    if (PuzzleGenerator* generator = PuzzleGenerator::Instance())
        generator->GeneratePuzzle();
    else
        engine::EngineLog::Error("MatchMemory: no puzzle generator in the scene");
    // A play left half-way (a skipped level) must not leak into this one.
    openedList() = {};
    openedImageCount() = 0;
    matchCount() = 0;
}

void GameManager::Opened(Face& face) {
    ++openedImageCount();
    openedList().push_back(engine::ObjectRef<Face>(face));
    if (openedImageCount() != 2) return;
    // A reference whose card is gone yields null, and the pair is then treated as a mismatch. The
    // same card can't fill both places, because Face::Open ignores a card that is already open;
    // matched cards stay open and so drop out of play.
    Face* first = openedList()[0].Get();
    Face* second = openedList()[1].Get();
    if (first && second && first->id == second->id) {
        ++matchCount();
        if (matchCount() == kPairCount) GameWin();
    } else {
        if (first) first->CloseAnimation();
        if (second) second->CloseAnimation();
    }
    // Cleared without waiting for the flips, so the next tap starts a new pair while a mismatched
    // one is still showing.
    openedList() = {};
    openedImageCount() = 0;
}

void GameManager::CloseTutorial() {
    if (engine::SceneObject* hint = tutorial.Get()) hint->SetActive(false);
}

void GameManager::GameWin() {
    engine::EngineLog::Info("GameWin");
    matchCount() = 0;
    openedImageCount() = 0;
    openedList() = {};
    ::GameManager::PassLevel(engine::Vec2{0.5f, 0.5f});
}

} // namespace MatchMemory
