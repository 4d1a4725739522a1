/*
 * Flips a value on click and shows it through the alpha of a graphic, reapplied each frame after
 * the base class's tinting.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    // Stored before the listeners run, so they read the new value from IsOn.
    _isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetTint({1, 1, 1, _isOn ? 1.f : 0.f});
}

} // namespace engine::ui
