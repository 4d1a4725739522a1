/*
 * Plays the sorting quiz by itself through simulated pointer input, so its drags take the same
 * path as a player's. After a pause it repeatedly picks the first card not yet in place, finds the
 * slot with its name, then presses, moves over several frames and releases. It stops when the quiz
 * is no longer playable, the game is over, or no card and slot pair is left.
 */
#include "games/quiz/MovieQuiz/MovieQuizBot.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/quiz/MovieQuiz/DraggableUI.h"
#include "games/quiz/MovieQuiz/SortingController.h"

namespace MovieQuiz {
namespace {

// The screen point of a slot's centre.
engine::Vec2 ScreenOfSlot(const SortingController::Slot& slot) {
    // A slot whose rect is gone yields a default point.
    engine::ui::RectTransform* rect = slot.Rect.Get();
    if (!rect) return {};
    rect->SyncChain();
    const engine::Vec3 world = rect->GetTransform().Position();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Find(rect->Owner());
    return canvas ? canvas->WorldToScreen(world) : engine::Vec2{world.x, world.y};
}

} // namespace

void MovieQuizBot::Start() {
    StartRoutine(Play());
}

engine::Routine MovieQuizBot::Play() {
    co_await engine::WaitSeconds{startPause};
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) {
        engine::EngineLog::Error("Sorting quiz bot: no input system to drag with");
        co_return;
    }
    while (true) {
        // Fetched again on each round, because the controller may have gone during the waits.
        SortingController* controller = SortingController::Instance();
        if (!controller || !controller->Playable() || SortingController::GameOver()) co_return;
        // The next free card and the slot that wants its name.
        DraggableUI* card = nullptr;
        // Points into the controller's slots, so it is used only before the next co_await.
        const SortingController::Slot* target = nullptr;
        for (auto& ref : controller->DraggableUis) {
            DraggableUI* c = ref.Get();
            if (!c || c->inCorrectPos) continue;
            // There is no break here: if two slots had the same name, the last would win.
            for (const auto& slot : controller->_Slots)
                if (slot.Name == c->data) target = &slot;
            card = c;
            break;
        }
        if (!card || !target) co_return;
        const engine::Vec2 from = card->ScreenPosition();
        const engine::Vec2 to = ScreenOfSlot(*target);
        // The press gets a frame of its own before the first move.
        input->Press(0, from);
        co_await engine::NextFrame{};
        // Starts at 1 because the press was already at the start point. With moveFrames at 4 the
        // steps are 0.25, 0.5, 0.75 and 1, ending exactly on the slot. The cast avoids integer
        // division, which would give 0 until the last step.
        for (int i = 1; i <= moveFrames; ++i) {
            input->Move(0, engine::Vec2::LerpUnclamped(from, to, float(i) / float(moveFrames)));
            co_await engine::NextFrame{};
        }
        input->ReleaseAt(0, to);
        ++_drags;
        // If the drop did not lock the card, the next round picks the same one again.
        co_await engine::WaitSeconds{dropPause};
    }
}

} // namespace MovieQuiz
