#pragma once
// Buttons of the panel library. A CustomButton reacts to the pointer itself (its subclasses
// decide how); a press calls its listeners, and a listener that fails does not stop the caller.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Transform;
}

namespace Orra::Lattice::UIElements {

class CustomButton : public engine::Behaviour {
  public:
    bool interactable = true;
    engine::ui::UIEvent<> onClick;
    // The pointer went down on the button and has not left it.
    bool inBounds = false;

    // A press from code, as if tapped: only while interactable.
    void Invoke();

    void OnPointerDown(const engine::PointerEventData& eventData) override = 0;
    void OnPointerUp(const engine::PointerEventData& eventData) override = 0;
    void OnPointerExit(const engine::PointerEventData& eventData) override = 0;

  protected:
    void OnPress();
};

// Shrinks to 90 % while held; fires on release when the pointer stayed on it.
class ScaleButton : public CustomButton {
  public:
    static constexpr float kPressedScale = 0.9f;

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;

    engine::Vec3 InitialScale() const { return _initScale; }

  private:
    engine::Vec3 _initScale{1, 1, 1};
    engine::Transform* _t = nullptr; // its own transform
};

} // namespace Orra::Lattice::UIElements
