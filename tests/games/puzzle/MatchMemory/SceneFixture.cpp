/*
 * Finds the dealt cards by walking the generator's slots, and builds the lookups by picture and
 * the mismatched pair on that list.
 */
#include "SceneFixture.h"

#include "games/puzzle/MatchMemory/PuzzleGenerator.h"

namespace MatchMemory::testing {

// Gives an empty list while no generator exists, and skips inactive slots.
std::vector<Face*> MemoryScene::Cards() const {
    std::vector<Face*> out;
    PuzzleGenerator* generator = PuzzleGenerator::Instance();
    if (!generator) return out;
    for (auto& slot : generator->slots)
        if (slot && slot->ActiveInHierarchy())
            if (Face* f = slot->GetComponentInChildren<Face>()) out.push_back(f);
    return out;
}

std::vector<Face*> MemoryScene::CardsWithId(int32_t id) const {
    std::vector<Face*> out;
    for (Face* f : Cards())
        if (f->id == id) out.push_back(f);
    return out;
}

// Needs a dealt scene, since front() requires a card. If all pictures are equal, the failure is
// recorded and the same card is returned twice.
std::pair<Face*, Face*> MemoryScene::Mismatch() const {
    auto cards = Cards();
    for (Face* f : cards)
        if (f->id != cards.front()->id) return {cards.front(), f};
    ADD_FAILURE() << "no two different pictures";
    return {cards.front(), cards.front()};
}

// The flip scales the card's parent, so the width is read there.
float MemoryScene::SlotWidth(const Face& card) {
    return card.Owner().Parent()->GetTransform().LocalScale().x;
}

int WinCount(const engine::LogCapture& log) {
    int n = 0;
    for (auto& line : log.Lines())
        if (line.text == "GameWin") ++n;
    return n;
}

} // namespace MatchMemory::testing
