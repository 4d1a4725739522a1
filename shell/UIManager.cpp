#include "shell/UIManager.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "shell/UnlockPanel.h"
#include "ui/RatePanel.h"
#include "ui/Review.h"

namespace {
void Show(const engine::ObjectRef<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}
} // namespace

void UIManager::Awake() {
    ClaimInstance(*this);
}

void UIManager::Update() {
    // The unlock panel is built ahead, in a quiet frame a while into the first game, and the
    // pieces its cards share are painted in another, so that the first offer pays for neither in
    // the frame it opens in; then its sky, a share per frame, and the fan of its rays.
    if (_unlockReady) {
        // Its pictures are kept with the drawing face while it waits (an idle one is let go).
        if (++_menuFrames % kUnlockAheadFrames == 0)
            if (UnlockPanel* panel = unlockPanel.Peek(); panel && !panel->IsOpen())
                if (engine::RenderSystem* render = engine::RenderSystem::Current())
                    panel->HandOverPictures(render->Backend());
        return;
    }
    MenuPanel* menu = menuPanel.Peek();
    if (!menu || !menu->HasCompletedOpening()) return;
    ++_menuFrames;
    if (_menuFrames == kUnlockAheadFrames) {
        unlockPanel.Get();
    } else if (_menuFrames >= 2 * kUnlockAheadFrames) {
        UnlockPanel* panel = unlockPanel.Get();
        _unlockReady = !panel || panel->PaintAhead();
    }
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

bool UIManager::RequestReview(bool evenIfWaiting) {
    using Orra::Acclaim::Review;
    if (!Review::Ready() && !evenIfWaiting) return false;
    UIManager* ui = Instance();
    Orra::Acclaim::RatePanel* rate = ui ? ui->ratePrompt.Get() : nullptr;
    if (Review::Request()) return true;
    if (!evenIfWaiting || !rate) return false;
    rate->Open();
    return true;
}

engine::Routine UIManager::ShowFail(float waitTime) {
    engine::ObjectRef<engine::SceneObject> failRef;
    if (UIManager* ui = Instance()) failRef = ui->fail.Get();
    Show(failRef, true);
    co_await engine::WaitSeconds{waitTime};
    Show(failRef, false);
}
