#include "shell/UIManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "sdk/ads/VexAds.h"
#include "shell/GameConfig.h"
#include "shell/PrefsManager.h"
#include "shell/UnlockPanel.h"

namespace {
void Show(const engine::ObjectRef<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}
} // namespace

void MenuPanel::OnStartedOpening() {
    for (int i = std::max(0, GameConfig::UnlockGameInterval - 1); i < kNodeCount; ++i)
        Show(checkpointNodes[i], false);
    FillCheckpointNodes();
}

void MenuPanel::FillCheckpointNodes() {
    const int p = PrefsManager::GetCheckpointProgress();
    const int last = std::min(kNodeCount, GameConfig::UnlockGameInterval - 1);
    for (int i = 0; i < std::min(p, kNodeCount); ++i)
        Show(checkpointNodeInners[i], false);
    for (int i = std::max(p, 0); i < last; ++i)
        Show(checkpointNodeInners[i], true);
}

void MenuPanel::OnSkipLevelButtonClick() {
    VexAds::ShowRewardedVideo(
        [](bool watched) {
            if (watched) GameManager::SkipLevel();
        },
        "skip_" + PrefsManager::GetActiveGame());
}

void UIManager::Awake() {
    ClaimInstance(*this);
}

void UIManager::OpenMenu() {
    if (UIManager* ui = Instance())
        if (MenuPanel* menu = ui->menuPanel.Get()) menu->Open();
}

void UIManager::CloseMenu() {
    if (UIManager* ui = Instance())
        if (MenuPanel* menu = ui->menuPanel.Get()) menu->Close();
}

void UIManager::OpenUnlock(const GamePair& gamePair) {
    UIManager* ui = Instance();
    if (!ui) return;
    ui->canvasCamera = GameManager::ActiveCamera;
    if (UnlockPanel* panel = ui->unlockPanel.Get()) panel->OpenWithParam(gamePair);
}

void UIManager::FillCheckpointNodes() {
    if (UIManager* ui = Instance())
        if (MenuPanel* menu = ui->menuPanel.Get()) menu->FillCheckpointNodes();
}

engine::Routine UIManager::ShowFail(float waitTime) {
    engine::ObjectRef<engine::SceneObject> failRef;
    if (UIManager* ui = Instance()) failRef = ui->fail;
    Show(failRef, true);
    co_await engine::WaitSeconds{waitTime};
    Show(failRef, false);
}
