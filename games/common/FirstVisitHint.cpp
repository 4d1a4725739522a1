/*
 * Decides from the stored tutorial flag whether a hint shows, and hides it again at a game press.
 * Reading the flag uses it up, so a level start goes through just one of the functions that call
 * FirstVisit.
 */
#include "games/common/FirstVisitHint.h"

#include "games/common/GamePointer.h"
#include "shell/PrefsManager.h"

namespace games {
namespace {

engine::Routine HideAtFirstPress(engine::ObjectRef<engine::SceneObject> hint) {
    // The press that started the level (if any) is not the answer to the hint.
    co_await engine::NextFrame{};
    while (!GamePointer::Down())
        co_await engine::NextFrame{};
    // Looked up only now, since the hint may be gone after the wait.
    if (engine::SceneObject* h = hint.Get()) h->SetActive(false);
}

} // namespace

bool FirstVisit() {
    return PrefsManager::GetTutorialReady();
}

bool ShowHintOnFirstVisit(engine::SceneObject* hint) {
    // Read even for a null hint, so the visit still counts.
    const bool first = FirstVisit();
    if (hint && !first) hint->SetActive(false);
    return first;
}

engine::RoutineHandle ShowHintUntilFirstPress(engine::Behaviour& host,
                                              engine::ObjectRef<engine::SceneObject> hint) {
    if (engine::SceneObject* h = hint.Get()) h->SetActive(true);
    return host.StartRoutine(HideAtFirstPress(std::move(hint)));
}

bool OpenFirstVisitHint(engine::Behaviour& host, engine::ObjectRef<engine::SceneObject> hint) {
    if (!FirstVisit()) return false;
    ShowHintUntilFirstPress(host, std::move(hint));
    return true;
}

} // namespace games
