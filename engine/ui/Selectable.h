#pragma once
// Base of the widgets that take input (button, toggle, text field): interactable flag, a target
// graphic tinted by the state (pressed while the pointer that went down on it is over it,
// disabled while it cannot be used), and the selection the event system moves on presses.
#include "engine/core/ObjectRef.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.85f, 0.85f, 0.85f, 1};
};

class Selectable : public Behaviour {
  public:
    bool interactable = true;
    ObjectRef<Graphic> targetGraphic; // the graphic on the same object unless set
    ColorBlock colors;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

    // Interactable, enabled and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return _down && _inside && IsInteractable(); }
    bool IsSelected() const { return _selected; }
    void SetInteractable(bool on) {
        interactable = on;
        ApplyTint();
    }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

    // Called by the event system when a press moves the selection to or away from it.
    virtual void OnSelect() { _selected = true; }
    virtual void OnDeselect() { _selected = false; }

  protected:
    void ApplyTint();

  private:
    bool _down = false;
    bool _inside = false;
    bool _selected = false;
};

} // namespace engine::ui
