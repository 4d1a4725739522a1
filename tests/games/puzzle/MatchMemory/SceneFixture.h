#pragma once
// A headless memory scene on the virtual clock, with scripted taps and an in-memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefStore.h"
#include "games/puzzle/MatchMemory/Face.h"
#include "games/puzzle/MatchMemory/GameManager.h"
#include "games/puzzle/MatchMemory/MatchMemoryBot.h"
#include "games/puzzle/MatchMemory/MatchMemoryScene.h"

namespace MatchMemory::testing {

class MemoryScene {
  public:
    explicit MemoryScene(uint64_t seed = 1, bool draw = false);
    ~MemoryScene();

    // Loads the scene with this many passes stored for it and runs the first frame (the deal).
    void Load(int passCount = 0);
    // Loads it again (a later visit), keeping the store.
    void Reload();

    // The twelve cards in slot order.
    std::vector<Face*> Cards() const;
    // Cards showing this picture.
    std::vector<Face*> CardsWithId(int32_t id) const;
    // Two cards with different pictures.
    std::pair<Face*, Face*> Mismatch() const;
    // A scripted tap on the card's centre, processed (down, then up in the next frame).
    void Tap(const Face& card);
    void Frames(int n) { engine->RunFrames(n); }
    // Runs frames for s more seconds of virtual time.
    void Seconds(double s) { engine->RunFor(s); }
    // Scale of the card's slot (the flips squeeze it).
    static float SlotWidth(const Face& card);

    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem* input = nullptr;
    engine::LogCapture log;
};

// GameWin lines logged so far.
int WinCount(const engine::LogCapture& log);

} // namespace MatchMemory::testing
