/*
 * Tracks pointer state in two flags and turns it into a tint on the target graphic. Every handler
 * ends in ApplyTint, and LateUpdate repeats it, so direct changes to the public fields or a canvas
 * group show up too.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic.IsSet()) targetGraphic = Owner().GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    // Forgets the press, so enabling the widget again does not show it as pressed.
    _down = _inside = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable && Enabled() && CanvasGroup::InteractableOf(Owner());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    _down = _inside = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _down = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    _inside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _inside = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // Looks the graphic up again if it was missing in Awake; before waking, only an assigned
    // graphic is tinted.
    if (!targetGraphic.IsSet() && IsAwake()) targetGraphic = Owner().GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(colors.disabledColor);
    else if (IsPressed())
        g->SetTint(colors.pressedColor);
    else
        g->SetTint(colors.normalColor);
}

} // namespace engine::ui
