/*
 * Lets a card be dragged by pointer and hands it to the sorting controller when released. A press
 * decides whether a drag starts and remembers where the card was grabbed; moves and the release
 * act only on a drag begun that way. Each of the three asks again whether the card may move,
 * because the quiz can end or the card can lock in between.
 */
#include "games/quiz/MovieQuiz/DraggableUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/quiz/MovieQuiz/SortingController.h"

namespace MovieQuiz {
namespace {

// Null if the card has too few children. The index must not be negative, as only the upper end is
// checked. The name is child 0 and the number child 1, so the order of the card's children
// matters.
engine::ui::Text* TextOfChild(const engine::SceneObject& card, int index) {
    const auto& children = card.GetTransform().Children();
    if (index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)]->Owner().GetComponent<engine::ui::Text>();
}

} // namespace

// Home is wherever the card stands now, so it must be laid out before Awake runs.
void DraggableUI::Awake() {
    inCorrectPos = false;
    firstPos = Rect().AnchoredPosition();
}

engine::ui::RectTransform& DraggableUI::Rect() const {
    return engine::ui::RectTransform::Of(Owner());
}

engine::ui::Text* DraggableUI::NameText() const {
    return TextOfChild(Owner(), 0);
}

engine::ui::Text* DraggableUI::NumberText() const {
    return TextOfChild(Owner(), 1);
}

void DraggableUI::SetName(const std::string& name) {
    data = name;
    if (engine::ui::Text* t = NameText()) t->SetText(name);
}

void DraggableUI::SetColor(engine::Color color) {
    if (engine::ui::Image* i = image.Get()) i->color = color;
}

void DraggableUI::GoHome() {
    Rect().SetAnchoredPosition(firstPos);
    SetColor({0.5f, 0.5f, 0.5f, 1});
}

// SyncChain comes before the world position is read. Without a canvas, world x and y serve as
// screen coordinates.
engine::Vec2 DraggableUI::ScreenPosition() const {
    engine::ui::Canvas* canvas = engine::ui::Canvas::Find(Owner());
    Rect().SyncChain();
    const engine::Vec3 world = GetTransform().Position();
    return canvas ? canvas->WorldToScreen(world) : engine::Vec2{world.x, world.y};
}

bool DraggableUI::Takes() const {
    SortingController* controller = SortingController::Instance();
    return controller && controller->Playable() && !SortingController::GameOver() && !inCorrectPos;
}

// The offset keeps the card from jumping to the pointer. Pressed at (110, 205) with the card at
// (100, 200), it is (10, 5); a move to (150, 300) then puts the card at (140, 295). The card also
// becomes the last sibling, which draws it over the others.
void DraggableUI::OnPointerDown(const engine::PointerEventData& event) {
    _dragging = Takes();
    if (!_dragging) return;
    GetTransform().SetAsLastSibling();
    posDiff = event.position - ScreenPosition();
}

void DraggableUI::OnDrag(const engine::PointerEventData& event) {
    if (!_dragging || !Takes()) return;
    engine::ui::Canvas* canvas = engine::ui::Canvas::Find(Owner());
    const engine::Vec2 at = event.position - posDiff;
    engine::Transform& t = GetTransform();
    // Depth is kept from before the move, since the screen point carries none.
    const float z = t.Position().z;
    engine::Vec3 world = canvas ? canvas->ScreenToWorld(at) : engine::Vec3{at.x, at.y, z};
    world.z = z;
    t.SetPosition(world);
}

void DraggableUI::OnPointerUp(const engine::PointerEventData&) {
    // A press that began before the quiz was playable (or on a locked card) drops nothing.
    if (!_dragging) return;
    // Cleared before any further exit, so a refused drop can't leave the drag open for later
    // moves.
    _dragging = false;
    if (!Takes()) return;
    if (SortingController* controller = SortingController::Instance()) controller->PutSlot(*this);
}

} // namespace MovieQuiz
