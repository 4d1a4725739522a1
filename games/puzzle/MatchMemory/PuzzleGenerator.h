#pragma once
// Builds the level's deck: six distinct pictures of one kind, each twice, shuffled and laid
// into the twelve slots.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "games/puzzle/MatchMemory/LevelGenerator.h"

namespace MatchMemory {

class PuzzleGenerator : public engine::Behaviour, public engine::Singleton<PuzzleGenerator> {
  public:
    std::unique_ptr<LevelGenerator> levelGenerator;
    // Card templates; each builds a card object carrying a Face (at least six per kind).
    std::vector<engine::Template> animals, fruits;
    // The twelve card positions; placement activates each slot it fills.
    std::vector<engine::ObjectRef<engine::SceneObject>> slots;

    void Awake() override;

    // Create, Shuffle and Placement, in that order, from the level's kind of pictures.
    void GeneratePuzzle();
    // Appends six distinct templates of the list to the deck, each twice.
    void Create(std::vector<engine::Template> parentList);
    void Shuffle();
    void Placement();

    const std::vector<engine::Template>& Deck() const { return _list; }

  private:
    std::vector<engine::Template> _list;
};

} // namespace MatchMemory
