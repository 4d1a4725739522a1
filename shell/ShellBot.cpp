#include "shell/ShellBot.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/UIManager.h"
#include "shell/UnlockPanel.h"

engine::Vec2 ShellBot::ScreenCentre(const engine::SceneObject& element) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(element);
    const auto* rt = element.GetComponent<engine::ui::RectTransform>();
    if (!canvas || !rt) return {};
    const auto corners = rt->GetWorldCorners();
    const engine::Vec2 a = canvas->WorldToScreen(corners[0]);
    const engine::Vec2 b = canvas->WorldToScreen(corners[2]);
    return (a + b) * 0.5f;
}

void ShellBot::Update() {
    UIManager* ui = UIManager::Instance();
    UnlockPanel* panel = ui ? ui->unlockPanel.Get() : nullptr;
    if (!panel || !panel->IsOpen()) {
        _tapFrame = -1;
        return;
    }
    // A single offer answers itself; only a choice between two needs the bot.
    if (!panel->HasCompletedOpening() || panel->gameOptions.second.empty()) return;
    const int64_t now = engine::Time::FrameCount();
    if (_tapFrame >= 0 && now - _tapFrame < kRetryFrames) return;
    engine::ui::Button* button = panel->optionButton0.Get();
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!button || !button->IsInteractable() || !input) return;
    input->Tap(0, ScreenCentre(button->Owner()));
    _tapFrame = now;
}
