/*
 * Plays the board by repeating one cycle: read the cards, let NextCard choose one, tap its
 * position on screen, wait. The taps go through the input system, so the cards' own tap handling
 * does the turning.
 */
#include "games/puzzle/MatchMemory/MatchMemoryBot.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "games/puzzle/MatchMemory/Face.h"
#include "games/puzzle/MatchMemory/GameManager.h"
#include "games/puzzle/MatchMemory/Solver.h"

namespace MatchMemory {

engine::Vec2 ScreenPointOf(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    engine::Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void MatchMemoryBot::Start() {
    StartRoutine(Play());
}

engine::Routine MatchMemoryBot::Play() {
    co_await engine::WaitSeconds{startPause};
    while (true) {
        std::vector<Face*> faces = engine::Engine::Current().GetWorld().FindComponents<Face>();
        std::vector<CardState> cards;
        cards.reserve(faces.size());
        // Built in the same order as faces, so the index NextCard returns also picks the Face to
        // tap.
        for (Face* f : faces)
            cards.push_back({f->id, f->isOpen});
        // Stays empty when no card is waiting for its partner; otherwise it holds the id to be
        // matched.
        std::optional<int32_t> turned;
        if (GameManager::openedImageCount() == 1 && !GameManager::openedList().empty())
            if (Face* f = GameManager::openedList().front().Get()) turned = f->id;
        int next = NextCard(cards, turned);
        // A negative index means there is nothing left to turn, which ends the routine.
        if (next < 0) co_return;
        engine::InputSystem* input = engine::InputSystem::Current();
        if (!input) {
            engine::EngineLog::Error("MatchMemory bot: no input system to tap with");
            co_return;
        }
        input->Tap(0, ScreenPointOf(faces[static_cast<size_t>(next)]->GetTransform().Position()));
        ++_taps;
        // At the default 0.45 s, the 0.4 s opening flip finishes before the next tap.
        co_await engine::WaitSeconds{tapPause};
    }
}

} // namespace MatchMemory
