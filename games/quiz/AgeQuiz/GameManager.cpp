/*
 * Runs one round: Awake picks the person, Start shows either the hint or the keypad, and AddAge
 * collects two digits and has them judged. The digit texts double as the input state, since empty
 * means not entered and a filled ones box blocks further keys. A miss shows the meter for a second
 * and then clears both boxes, which opens the input again; a win leaves them filled, so no further
 * guess is taken.
 */
#include "games/quiz/AgeQuiz/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/FirstVisitHint.h"
#include "games/common/GamePointer.h"
#include "games/quiz/AgeQuiz/AgeRules.h"
#include "games/quiz/AgeQuiz/Celeb.h"
#include "shell/GameManager.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/Roll.h"

namespace AgeQuiz {

void GameManager::Awake() {
    // A second manager that fails to claim the instance stops here, so it creates no person.
    if (!ClaimInstance(*this, false)) return;
    GetRandomCeleb();
    if (engine::ui::Image* icon = coldHot.Get()) icon->Owner().SetActive(false);
    if (engine::ui::RectTransform* p = pointer.Get()) p->Owner().SetActive(false);
    if (engine::ui::Text* t = onlar.Get()) t->SetText("");
    if (engine::ui::Text* t = birler.Get()) t->SetText("");
}

void GameManager::Start() {
    const bool first = games::FirstVisit();
    if (engine::SceneObject* hint = tutorialHolder.Get()) hint->SetActive(first);
    if (engine::SceneObject* panel = holder.Get()) panel->SetActive(!first);
    if (first) StartRoutine(CloseTutorialAtFirstPress());
}

engine::Routine GameManager::CloseTutorialAtFirstPress() {
    // The pointer is first looked at one frame later, so a press in the frame that starts this
    // routine does not close the hint.
    co_await engine::NextFrame{};
    while (!games::GamePointer::Down())
        co_await engine::NextFrame{};
    if (engine::SceneObject* hint = tutorialHolder.Get()) hint->SetActive(false);
    if (engine::SceneObject* panel = holder.Get()) panel->SetActive(true);
}

void GameManager::GetRandomCeleb() {
    // With no templates there is no person, and CurrentAge stays at -1, which no guess from 0 to
    // 99 can equal.
    if (celebs.empty()) {
        engine::EngineLog::Error("AgeQuiz: no celebrity templates in the scene");
        return;
    }
    const int32_t index = Orra::Quickhand::Roll::Integer(0, static_cast<int32_t>(celebs.size()));
    engine::SceneObject& celeb =
        engine::Instantiate(celebs[static_cast<size_t>(index)], celebHolder.Get());
    currentCeleb = engine::ObjectRef<engine::SceneObject>(celeb);
}

int32_t GameManager::CurrentAge() const {
    engine::SceneObject* celeb = currentCeleb.Get();
    Celeb* c = celeb ? celeb->GetComponent<Celeb>() : nullptr;
    return c ? c->age : -1;
}

void GameManager::AddAge(int32_t num) {
    engine::ui::Text* tens = onlar.Get();
    engine::ui::Text* ones = birler.Get();
    if (!tens || !ones) return;
    const std::string digit = std::to_string(num);
    if (tens->GetText().empty()) {
        tens->SetText(digit);
        return;
    }
    if (!ones->GetText().empty()) return; // a guess is being judged
    ones->SetText(digit);
    // Typing 0 then 7 gives 0 * 10 + 7 = 7, and 4 then 4 gives 44.
    const int32_t guess = ExtensionMethods::ToInt(tens->GetText(), "AgeQuiz tens digit") * 10 +
                          ExtensionMethods::ToInt(ones->GetText(), "AgeQuiz ones digit");
    // This must be stored before CheckAge, because after a miss the meter reads the field and not
    // CheckAge's argument.
    _currentAge = static_cast<float>(guess);
    CheckAge(guess);
}

void GameManager::CheckAge(int32_t age) {
    if (age == CurrentAge())
        GameWin();
    else
        StartRoutine(WrongAnswer());
}

void GameManager::ShowButtons(bool shown) {
    for (auto& ref : buttons)
        if (engine::SceneObject* b = ref.Get()) b->SetActive(shown);
}

void GameManager::GameWin() {
    _won = true;
    if (engine::ui::Image* icon = coldHot.Get()) {
        icon->SetSprite(perfect);
        icon->Owner().SetActive(true);
    }
    engine::ui::RectTransform* p = pointer.Get();
    if (p) p->Owner().SetActive(true);
    ShowButtons(false);
    engine::EngineLog::Info("GameWin");
    // The scene keeps the meter's centre at world x 0.
    if (p) ExtensionMethods::SetPositionX(p->GetTransform(), 0);
    StartRoutine(Yay());
    ::GameManager::PassLevel({0.5f, 0.5f});
}

engine::Routine GameManager::WrongAnswer() {
    ::GameManager::FailCallback(1);
    if (engine::ui::RectTransform* p = pointer.Get()) p->Owner().SetActive(true);
    // Sets the arrow and the pointer's place before the icon is shown below, so no earlier sprite
    // appears.
    UpdateCelebMeter();
    ShowButtons(false);
    if (engine::ui::Image* icon = coldHot.Get()) icon->Owner().SetActive(true);
    co_await engine::WaitSeconds{1};
    ShowButtons(true);
    if (engine::ui::Image* icon = coldHot.Get()) icon->Owner().SetActive(false);
    if (engine::ui::Text* t = onlar.Get()) t->SetText("");
    if (engine::ui::Text* t = birler.Get()) t->SetText("");
}

engine::Routine GameManager::Yay() {
    co_await engine::WaitSeconds{0.7f};
    // Only the input panel goes; the card and the meter sit outside it and stay visible.
    if (engine::SceneObject* panel = holder.Get()) panel->SetActive(false);
}

void GameManager::UpdateCelebMeter() {
    const MeterReading reading = ReadMeter(_currentAge, CurrentAge(), _point);
    if (engine::ui::Image* icon = coldHot.Get())
        icon->SetSprite(reading.icon == MeterIcon::Higher ? higher : lower);
    if (engine::ui::RectTransform* p = pointer.Get())
        p->SetAnchoredPosition({reading.x, p->AnchoredPosition().y});
    // The reset comes last because ReadMeter needs the guess; a second call without a new guess
    // would measure from 0.
    _currentAge = 0;
}

} // namespace AgeQuiz
