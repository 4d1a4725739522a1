/*
 * Lets tests read and steer the quiz through its live manager. Each helper looks the manager up
 * again instead of keeping a pointer, so it follows the scene across reloads. With no manager, the
 * helpers throw, which fails the test with a message rather than a null access.
 */
#include "AgeFixture.h"

#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/quiz/AgeQuiz/AgeInput.h"

namespace AgeQuiz::testing {

GameManager& AgeScene::Manager() {
    GameManager* m = GameManager::Instance();
    if (!m) throw std::runtime_error("no age quiz manager in the scene");
    return *m;
}

void AgeScene::SetAge(int age) {
    Manager().currentCeleb->GetComponent<Celeb>()->age = age;
}

std::string AgeScene::Tens() {
    return Manager().onlar->GetText();
}

std::string AgeScene::Ones() {
    return Manager().birler->GetText();
}

bool AgeScene::KeypadShown() {
    // One hidden key is enough to report the keypad as hidden.
    for (auto& b : Manager().buttons)
        if (!b->ActiveInHierarchy()) return false;
    return true;
}

bool AgeScene::IconShown() {
    return Manager().coldHot->Owner().ActiveInHierarchy();
}

bool AgeScene::PointerShown() {
    return Manager().pointer->Owner().ActiveInHierarchy();
}

float AgeScene::PointerX() {
    return Manager().pointer->AnchoredPosition().x;
}

// Finds the key by the number it types, not by its place in the list. The rect chain is synced
// before the position is read, because the tap point is derived from it.
engine::Vec2 AgeScene::KeyScreen(int digit) {
    for (auto& b : Manager().buttons) {
        if (b->GetComponent<AgeInput>()->number != digit) continue;
        auto& rect = engine::ui::RectTransform::Of(*b);
        rect.SyncChain();
        return engine::ui::Canvas::Find(*b)->WorldToScreen(b->GetTransform().Position());
    }
    throw std::runtime_error("no key " + std::to_string(digit));
}

} // namespace AgeQuiz::testing
