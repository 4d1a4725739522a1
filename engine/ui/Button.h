#pragma once
// A push button: a click (down and up on it) while it is interactable calls its listeners.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override { Press(); }
    // Calls the listeners when the button is active and interactable (as a click would).
    void Press() {
        if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
    }
};

} // namespace engine::ui
