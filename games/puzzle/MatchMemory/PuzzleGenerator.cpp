/*
 * Deals the board in three steps over one shared list: draw pairs of templates, shuffle them, then
 * build a card in each slot. Create only appends and the list is emptied in Awake, so a deck is
 * meant to be generated once per Awake.
 */
#include "games/puzzle/MatchMemory/PuzzleGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "games/puzzle/MatchMemory/Deck.h"
#include "games/puzzle/MatchMemory/Face.h"

namespace MatchMemory {
namespace {

int Draw(int min, int max) {
    return engine::Random::Range(min, max);
}

} // namespace

void PuzzleGenerator::Awake() {
    if (!ClaimInstance(*this, false)) return;
    levelGenerator = std::make_unique<LevelGenerator>();
    _list = {};
}

void PuzzleGenerator::GeneratePuzzle() {
    // A copy: the scene's lists keep all their templates.
    Create(levelGenerator->GetLevel() != 0 ? fruits : animals);
    // DrawPairs leaves twins side by side, as in a, a, b, b, so without this step partners would
    // sit in neighbouring slots.
    Shuffle();
    Placement();
}

void PuzzleGenerator::Create(std::vector<engine::Template> parentList) {
    // On a short list the pairs already drawn remain: four templates still give eight cards.
    if (!DrawPairs(std::move(parentList), kPairCount, _list, Draw))
        engine::EngineLog::Error("MatchMemory: fewer than six card templates for this level");
}

void PuzzleGenerator::Shuffle() {
    ShuffleForward(_list, Draw);
}

void PuzzleGenerator::Placement() {
    for (size_t i = 0; i < _list.size(); ++i) {
        engine::SceneObject* slot = i < slots.size() ? slots[i].Get() : nullptr;
        if (!slot) {
            engine::EngineLog::Error("MatchMemory: more cards than slots");
            return;
        }
        slot->SetActive(true);
        engine::SceneObject& card = engine::Instantiate(_list[i], slot);
        // Only the sprite is set; alpha stays 0, so the card starts face down.
        if (Face* face = card.GetComponent<Face>()) face->ChangeSprite();
    }
}

} // namespace MatchMemory
