#include "shell/UIManager.h"

#include "engine/core/Time.h"
#include "shell/UnlockPanel.h"

namespace {
void Show(const engine::ObjectRef<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}
} // namespace

void UIManager::Awake() {
    ClaimInstance(*this);
}

void UIManager::OpenMenu() {
    if (UIManager* ui = Instance())
        if (MenuPanel* menu = ui->menuPanel.Get()) menu->Open();
}

void UIManager::CloseMenu() {
    // A menu never built was never opened.
    if (UIManager* ui = Instance())
        if (MenuPanel* menu = ui->menuPanel.Peek()) menu->Close();
}

void UIManager::OpenUnlock(const GamePair& gamePair) {
    UIManager* ui = Instance();
    if (!ui) return;
    if (engine::ui::Canvas* c = ui->canvas.Get())
        c->SetWorldCamera(GameManager::ActiveCamera().Get());
    if (UnlockPanel* panel = ui->unlockPanel.Get()) panel->OpenWithParam(gamePair);
}

void UIManager::FillCheckpointNodes() {
    // Opening fills the strip, so a menu not built yet has nothing to redraw.
    if (UIManager* ui = Instance())
        if (MenuPanel* menu = ui->menuPanel.Peek()) menu->FillCheckpointNodes();
}

engine::Routine UIManager::ShowFail(float waitTime) {
    engine::ObjectRef<engine::SceneObject> failRef;
    if (UIManager* ui = Instance()) failRef = ui->fail.Get();
    Show(failRef, true);
    co_await engine::WaitSeconds{waitTime};
    Show(failRef, false);
}
