/*
 * Each frame looks for the next control on the initial consent screen that still needs a press and
 * taps its centre. Progress is read from the toggles themselves, so a tap that had no effect is
 * tried again after the gap.
 */
#include "sdk/consent/screens/GDPRBot.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "sdk/consent/screens/UIBriskGDPR.h"

engine::Vec2 GDPRBot::ScreenCentre(const engine::SceneObject& element) {
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Find(element);
    const auto* rt = element.GetComponent<engine::ui::RectTransform>();
    if (!canvas || !rt) return {};
    const auto corners = rt->GetWorldCorners();
    // The midpoint of two opposite corners: (100, 200) and (300, 400) give (200, 300).
    return (canvas->WorldToScreen(corners[0]) + canvas->WorldToScreen(corners[2])) * 0.5f;
}

void GDPRBot::Update() {
    UIBriskGDPR* host = UIBriskGDPR::Instance();
    GDPRScreen* screen = host ? host->initialScreen.Get() : nullptr;
    // Taps only once the screen has faded in and takes presses.
    if (!screen || !screen->HasCompletedOpening()) return;
    const int64_t now = engine::Time::FrameCount();
    // A negative _lastTap means no tap yet. After a tap at frame 100 the next can come at frame
    // 112.
    if (_lastTap >= 0 && now - _lastTap < kTapGapFrames) return;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    const engine::SceneObject* target = nullptr;
    for (auto* toggle : {host->privacyToggle.Get(), host->adsToggle.Get(), host->ageToggle.Get()})
        if (toggle && !toggle->IsOn()) {
            target = &toggle->Owner();
            break;
        }
    // Reached with no target only when every toggle present is on, so accept always comes last.
    if (!target && host->initialAccept.Get()) target = &host->initialAccept->Owner();
    if (!target) return;
    input->Tap(0, ScreenCentre(*target));
    _lastTap = now;
}
