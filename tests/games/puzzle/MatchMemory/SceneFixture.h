#pragma once
// The memory scene on the shared game fixture, with helpers for its cards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/puzzle/MatchMemory/Face.h"
#include "games/puzzle/MatchMemory/GameManager.h"
#include "games/puzzle/MatchMemory/MatchMemoryBot.h"
#include "games/puzzle/MatchMemory/MatchMemoryScene.h"
#include "games/support/GameScene.h"

namespace MatchMemory::testing {

class MemoryScene : public gametest::GameScene {
  public:
    explicit MemoryScene(gametest::GameOptions options)
        : GameScene(kSceneName, &RegisterGame_MatchMemory, options) {}
    explicit MemoryScene(uint64_t seed = 1, bool draw = false)
        : MemoryScene(gametest::GameOptions{.seed = seed, .draw = draw}) {}

    // Loads the scene with this many passes stored for it, as a first visit (the hint shows),
    // and runs the first frame (the deal).
    void Load(int passCount = 0) { GameScene::Load(passCount, /*firstVisit=*/true); }

    // The twelve cards in slot order.
    std::vector<Face*> Cards() const;
    // Cards showing this picture.
    std::vector<Face*> CardsWithId(int32_t id) const;
    // Two cards with different pictures.
    std::pair<Face*, Face*> Mismatch() const;
    // A scripted tap on the card's centre, processed (down, then up in the next frame).
    void Tap(const Face& card) { GameScene::Tap(ScreenPointOf(card.GetTransform().Position())); }
    // Scale of the card's slot (the flips squeeze it).
    static float SlotWidth(const Face& card);
};

// GameWin lines logged so far.
int WinCount(const engine::LogCapture& log);

} // namespace MatchMemory::testing
