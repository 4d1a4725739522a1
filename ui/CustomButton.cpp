#include "ui/CustomButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Orra::Lattice::UIElements {

void CustomButton::Invoke() {
    if (!interactable) return;
    inBounds = true;
    OnPress();
    inBounds = false;
}

void CustomButton::OnPress() {
    // The event catches and logs a failing listener; the others still run.
    onClick.Invoke();
}

void ScaleButton::Awake() {
    _t = &GetTransform();
    _initScale = _t->LocalScale();
}

void ScaleButton::OnPointerDown(const engine::PointerEventData&) {
    if (!interactable) return;
    inBounds = true;
    _t->SetLocalScale(_initScale * kPressedScale);
}

void ScaleButton::OnPointerExit(const engine::PointerEventData&) {
    if (!interactable) return;
    // Stays pressed in look until the release.
    inBounds = false;
}

void ScaleButton::OnPointerUp(const engine::PointerEventData&) {
    if (!interactable) return;
    if (inBounds) OnPress();
    _t->SetLocalScale(_initScale);
}

} // namespace Orra::Lattice::UIElements
