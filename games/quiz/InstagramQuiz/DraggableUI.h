#pragma once
// A name card the player drags onto a slot. Child 0 holds the name text, child 1 the number
// text (hidden until the card lands on its right slot). The card reports its release to the
// controller, which judges the drop.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace InstagramQuiz {

class DraggableUI : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::ui::Image> image; // the card background
    engine::Vec2 firstPos;                      // anchored position at creation: home
    bool inCorrectPos = false;
    std::string data;     // the name shown
    engine::Vec2 posDiff; // pointer minus card, screen pixels, kept during a drag

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    engine::ui::RectTransform& Rect() const;
    engine::ui::Text* NameText() const;   // child 0
    engine::ui::Text* NumberText() const; // child 1
    void SetName(const std::string& name);
    void SetColor(engine::Color color);
    // Back to firstPos, gray.
    void GoHome();
    // The card's centre in screen pixels.
    engine::Vec2 ScreenPosition() const;

  private:
    // Card events count only while the quiz plays and the card is free.
    bool Takes() const;
    bool _dragging = false;
};

} // namespace InstagramQuiz
