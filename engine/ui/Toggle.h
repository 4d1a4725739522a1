#pragma once
// An on/off switch: a click flips it; its graphic (a check mark) shows while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Toggle : public Selectable {
  public:
    ObjectRef<Graphic> graphic; // shown while on
    UIEvent<bool> onValueChanged;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEventData&) override;

    bool IsOn() const { return _isOn; }
    // Notifies the listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

  private:
    void ShowGraphic();
    bool _isOn = true;
};

} // namespace engine::ui
