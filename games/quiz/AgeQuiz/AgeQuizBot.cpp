/*
 * Answers one question by tapping the on-screen keypad through the input system. Start launches a
 * coroutine that taps away a visible hint, waits for an empty guess and a visible keypad, then
 * taps the tens and the units digit. The manager and the keys are looked up again after each wait,
 * because they may be gone by then, and a missing one ends the play.
 */
#include "games/quiz/AgeQuiz/AgeQuizBot.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/quiz/AgeQuiz/AgeInput.h"
#include "games/quiz/AgeQuiz/GameManager.h"

namespace AgeQuiz {
namespace {

engine::Vec2 ScreenOf(engine::SceneObject& obj) {
    auto& rect = engine::ui::RectTransform::Of(obj);
    // Brings the rect chain up to date first, as the position read next depends on it.
    rect.SyncChain();
    const engine::Vec3 world = obj.GetTransform().Position();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Find(obj);
    return canvas ? canvas->WorldToScreen(world) : engine::Vec2{world.x, world.y};
}

// The keypad button of a digit, when it shows.
engine::SceneObject* KeyOf(const GameManager& manager, int digit) {
    for (const auto& ref : manager.buttons) {
        engine::SceneObject* b = ref.Get();
        AgeInput* input = b ? b->GetComponent<AgeInput>() : nullptr;
        // Hidden keys are passed over, so null can also mean that the keypad is not showing.
        if (input && input->number == digit && b->ActiveInHierarchy()) return b;
    }
    return nullptr;
}

// The keypad takes a fresh guess: it shows and no digit is entered.
bool Ready(const GameManager& manager) {
    const engine::ui::Text* tens = manager.onlar.Get();
    // Key 0 stands for the whole keypad here.
    return tens && tens->GetText().empty() && KeyOf(manager, 0);
}

} // namespace

void AgeQuizBot::Start() {
    StartRoutine(Play());
}

engine::Routine AgeQuizBot::Play() {
    co_await engine::WaitSeconds{startPause};
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) {
        engine::EngineLog::Error("Age quiz bot: no input system to tap with");
        co_return;
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    if (engine::SceneObject* hint = manager->tutorialHolder.Get(); hint && hint->ActiveSelf()) {
        input->Tap(0, ScreenOf(*hint));
        co_await engine::WaitSeconds{tapPause};
    }
    // Also ends when the manager has gone, so the routine cannot wait forever on it; the age then
    // becomes -1 and play stops below.
    co_await engine::WaitUntil{[] {
        GameManager* m = GameManager::Instance();
        return !m || Ready(*m);
    }};
    manager = GameManager::Instance();
    const int age = manager ? manager->CurrentAge() : -1;
    if (age < 0 || age > 99) co_return; // two digits cannot type it
    // Always two taps, with a leading zero where needed: 42 gives 4 and 2, 7 gives 0 and 7.
    for (int digit : {age / 10, age % 10}) {
        manager = GameManager::Instance();
        engine::SceneObject* key = manager ? KeyOf(*manager, digit) : nullptr;
        if (!key) co_return;
        input->Tap(0, ScreenOf(*key));
        // Counts digit taps only, not the one on the hint.
        ++_taps;
        co_await engine::WaitSeconds{tapPause};
    }
}

} // namespace AgeQuiz
