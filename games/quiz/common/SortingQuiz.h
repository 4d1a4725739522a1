#pragma once
// The sorting quiz, written once for the follower and the movie quiz: three ranked slots and
// three name cards; the controller reads the data file, puts three entries on the slots in file
// order, deals their names to the cards in random order and judges every drop. The level is
// passed when each card sits on its own slot.
//
// Each quiz instantiates these classes with a tag type of its own namespace, so every class,
// its instance and its state (the controller's instance, the game-over flag) belong to that
// quiz alone.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/FirstVisitHint.h"
#include "games/quiz/common/SortingData.h"
#include "shell/GameManager.h"

namespace quiz {

template <class V> class DraggableUIT;

namespace sorting {
template <class V> struct GameOverFlag { bool value = false; };
// Cards whose anchored y lie this close sit on the same slot.
inline constexpr float kSameRow = 2;

// The screen point of a rectangle's centre.
inline engine::Vec2 ScreenOf(engine::ui::RectTransform* rect) {
    if (!rect) return {};
    rect->SyncChain();
    const engine::Vec3 world = rect->GetTransform().Position();
    engine::ui::Canvas* canvas = engine::ui::Canvas::Find(rect->Owner());
    return canvas ? canvas->WorldToScreen(world) : engine::Vec2{world.x, world.y};
}
} // namespace sorting

template <class V>
class SortingControllerT : public engine::Behaviour,
                           public engine::Singleton<SortingControllerT<V>> {
  public:
    struct Slot {
        engine::ObjectRef<engine::ui::RectTransform> Rect;
        engine::ObjectRef<DraggableUIT<V>> ChildObject; // the card sitting rightly here
        std::string Name;                               // the name that belongs here
        std::optional<int32_t> Data;                    // the entry's number
    };

    // The data file's resource name (under the assets folder).
    std::string data;
    // A right drop also shows the slot's number followed by "M".
    bool showNumber = true;

    // Name to number, in file order.
    std::vector<std::pair<std::string, int32_t>> followerData;
    std::array<Slot, 3> _Slots;
    std::array<engine::ObjectRef<DraggableUIT<V>>, 3> DraggableUis;
    engine::ObjectRef<engine::SceneObject> Tutorial;
    engine::ObjectRef<engine::ui::Canvas> quizCanvas; // the quiz's UI layer

    // All three cards are home: further card events are ignored.
    static bool& GameOver() { return engine::EngineState<sorting::GameOverFlag<V>>().value; }

    void Awake() override {
        if (!this->ClaimInstance(*this, false)) return;
        GameOver() = false;
        ParseData();
        if (_playable) Deal();
    }
    void Start() override {
        // The hint is built shown; a later visit drops it, a first one keeps it to the first
        // press.
        if (!games::OpenFirstVisitHint(*this, Tutorial))
            if (engine::SceneObject* hint = Tutorial.Get()) hint->SetActive(false);
    }

    // The data file was read and the cards were dealt.
    bool Playable() const { return _playable; }
    // Why the data was refused (empty when playable).
    const std::string& DataError() const { return _dataError; }

    void ParseData() {
        followerData.clear();
        _playable = false;
        const std::optional<std::string> text = engine::Resources::LoadText(data);
        if (!text) {
            _dataError = data + ": the data file is missing";
        } else {
            SortingData parsed = ParseSortingData(*text, data);
            _dataError = parsed.error;
            for (SortingEntry& e : parsed.entries)
                followerData.emplace_back(std::move(e.name), e.number);
        }
        if (!_dataError.empty()) {
            // The cards stay blank and inert; the level can still be skipped.
            engine::EngineLog::Error("Sorting quiz: " + _dataError);
            return;
        }
        _playable = true;
    }

    void PutSlot(DraggableUIT<V>& card) {
        const engine::Vec2 at = card.Rect().AnchoredPosition();
        bool placed = false;
        for (Slot& slot : _Slots) {
            engine::ui::RectTransform* rect = slot.Rect.Get();
            if (!rect || slot.ChildObject.Get()) continue;
            const engine::Vec2 slotAt = rect->AnchoredPosition();
            if (!(std::fabs(at.y - slotAt.y) < rect->Size().y * 0.5f)) continue;
            card.Rect().SetAnchoredPosition(slotAt);
            if (card.data == slot.Name) {
                slot.ChildObject = engine::ObjectRef<DraggableUIT<V>>(card);
                card.inCorrectPos = true;
                card.SetColor({0, 1, 0, 1});
                if (slot.Data)
                    if (engine::ui::Text* number = card.NumberText()) {
                        number->SetText(std::to_string(*slot.Data) + "M");
                        number->Owner().SetActive(true);
                    }
            } else {
                card.inCorrectPos = false;
                card.SetColor({1, 0, 0, 1});
            }
            // A card already lying on this slot (a red one) makes room.
            for (auto& ref : DraggableUis) {
                DraggableUIT<V>* other = ref.Get();
                if (!other || other == &card) continue;
                if (std::fabs(other->Rect().AnchoredPosition().y - slotAt.y) < sorting::kSameRow)
                    other->GoHome();
            }
            placed = true;
            break;
        }
        if (!placed) card.GoHome();

        for (auto& ref : DraggableUis) {
            DraggableUIT<V>* c = ref.Get();
            if (!c || !c->inCorrectPos) return;
        }
        GameOver() = true;
        if (engine::ui::Canvas* canvas = quizCanvas.Get()) {
            canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
            canvas->SetWorldCamera(engine::Camera::Main());
        }
        ::GameManager::PassLevel({0.5f, 0.5f});
    }

  private:
    void Deal() {
        const std::array<int, 3> picks = ChooseSlots(static_cast<int>(followerData.size()));
        for (size_t i = 0; i < 3; ++i) {
            const auto& [name, number] = followerData[static_cast<size_t>(picks[i])];
            _Slots[i].Name = name;
            _Slots[i].Data = showNumber ? std::optional<int32_t>(number) : std::nullopt;
            _Slots[i].ChildObject = {};
        }
        const std::array<int, 3> order = DealOrder();
        for (size_t i = 0; i < 3; ++i)
            if (DraggableUIT<V>* card = DraggableUis[i].Get())
                card->SetName(_Slots[static_cast<size_t>(order[i])].Name);
    }
    bool _playable = false;
    std::string _dataError;
};

// A name card the player drags onto a slot. Child 0 holds the name text, child 1 the number
// text (hidden until the card lands on its right slot). The card reports its release to the
// controller, which judges the drop.
template <class V> class DraggableUIT : public engine::Behaviour {
  public:
    engine::ObjectRef<engine::ui::Image> image; // the card background
    engine::Vec2 firstPos;                      // anchored position at creation: home
    bool inCorrectPos = false;
    std::string data;     // the name shown
    engine::Vec2 posDiff; // pointer minus card, screen pixels, kept during a drag

    void Awake() override {
        inCorrectPos = false;
        firstPos = Rect().AnchoredPosition();
    }
    void OnPointerDown(const engine::PointerEventData& event) override {
        _dragging = Takes();
        if (!_dragging) return;
        this->GetTransform().SetAsLastSibling();
        posDiff = event.position - ScreenPosition();
    }
    void OnDrag(const engine::PointerEventData& event) override {
        if (!_dragging || !Takes()) return;
        engine::ui::Canvas* canvas = engine::ui::Canvas::Find(this->Owner());
        const engine::Vec2 at = event.position - posDiff;
        engine::Transform& t = this->GetTransform();
        const float z = t.Position().z;
        engine::Vec3 world = canvas ? canvas->ScreenToWorld(at) : engine::Vec3{at.x, at.y, z};
        world.z = z;
        t.SetPosition(world);
    }
    void OnPointerUp(const engine::PointerEventData&) override {
        // A press that began before the quiz was playable (or on a locked card) drops nothing.
        if (!_dragging) return;
        _dragging = false;
        if (!Takes()) return;
        if (auto* controller = SortingControllerT<V>::Instance()) controller->PutSlot(*this);
    }

    engine::ui::RectTransform& Rect() const { return engine::ui::RectTransform::Of(this->Owner()); }
    engine::ui::Text* NameText() const { return TextOfChild(0); }
    engine::ui::Text* NumberText() const { return TextOfChild(1); }
    void SetName(const std::string& name) {
        data = name;
        if (engine::ui::Text* t = NameText()) t->SetText(name);
    }
    void SetColor(engine::Color color) {
        if (engine::ui::Image* i = image.Get()) i->color = color;
    }
    // Back to firstPos, gray.
    void GoHome() {
        Rect().SetAnchoredPosition(firstPos);
        SetColor({0.5f, 0.5f, 0.5f, 1});
    }
    // The card's centre in screen pixels.
    engine::Vec2 ScreenPosition() const {
        engine::ui::Canvas* canvas = engine::ui::Canvas::Find(this->Owner());
        Rect().SyncChain();
        const engine::Vec3 world = this->GetTransform().Position();
        return canvas ? canvas->WorldToScreen(world) : engine::Vec2{world.x, world.y};
    }

  private:
    // Card events count only while the quiz plays and the card is free.
    bool Takes() const {
        SortingControllerT<V>* controller = SortingControllerT<V>::Instance();
        return controller && controller->Playable() && !SortingControllerT<V>::GameOver() &&
               !inCorrectPos;
    }
    engine::ui::Text* TextOfChild(int index) const {
        const auto& children = this->Owner().GetTransform().Children();
        if (index >= static_cast<int>(children.size())) return nullptr;
        return children[static_cast<size_t>(index)]
            ->Owner()
            .template GetComponent<engine::ui::Text>();
    }
    bool _dragging = false;
};

// Plays the sorting quiz through scripted drags: it reads each slot's name and each card's name
// from the controller and drags every free card onto the slot it belongs to.
template <class V> class SortingBotT : public engine::Behaviour {
  public:
    float startPause = 0.8f; // seconds before the first drag
    float dropPause = 0.4f;  // seconds between drags
    int moveFrames = 12;     // frames a drag takes

    void Start() override { this->StartRoutine(Play()); }
    int Drags() const { return _drags; }

  private:
    using Controller = SortingControllerT<V>;

    engine::Routine Play() {
        co_await engine::WaitSeconds{startPause};
        engine::InputSystem* input = engine::InputSystem::Current();
        if (!input) {
            engine::EngineLog::Error("Sorting quiz bot: no input system to drag with");
            co_return;
        }
        while (true) {
            Controller* controller = Controller::Instance();
            if (!controller || !controller->Playable() || Controller::GameOver()) co_return;
            // The next free card and the slot that wants its name.
            DraggableUIT<V>* card = nullptr;
            const typename Controller::Slot* target = nullptr;
            for (auto& ref : controller->DraggableUis) {
                DraggableUIT<V>* c = ref.Get();
                if (!c || c->inCorrectPos) continue;
                for (const auto& slot : controller->_Slots)
                    if (slot.Name == c->data) target = &slot;
                card = c;
                break;
            }
            if (!card || !target) co_return;
            const engine::Vec2 from = card->ScreenPosition();
            const engine::Vec2 to = sorting::ScreenOf(target->Rect.Get());
            input->Press(0, from);
            co_await engine::NextFrame{};
            for (int i = 1; i <= moveFrames; ++i) {
                input->Move(0, engine::Vec2::LerpUnclamped(from, to, float(i) / float(moveFrames)));
                co_await engine::NextFrame{};
            }
            input->ReleaseAt(0, to);
            ++_drags;
            co_await engine::WaitSeconds{dropPause};
        }
    }
    int _drags = 0;
};

} // namespace quiz
