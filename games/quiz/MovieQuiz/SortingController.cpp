/*
 * Runs a drag-to-order quiz from reading its data file to passing the level. Awake parses the file
 * and deals names to slots and cards, then Start settles the hint. After that the work is in
 * PutSlot, which takes a card where it was dropped, snaps it to a slot or sends it home, and tests
 * whether the round is over. Cards and slots are matched by name, and the over flag is held in
 * engine state, not in the controller.
 */
#include "games/quiz/MovieQuiz/SortingController.h"

#include <cmath>
#include <optional>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/FirstVisitHint.h"
#include "games/quiz/MovieQuiz/DraggableUI.h"
#include "games/quiz/MovieQuiz/SortingData.h"
#include "shell/GameManager.h"

namespace MovieQuiz {
namespace {

struct GameOverFlag {
    bool value = false;
};

// Cards whose anchored y lie this close sit on the same slot.
constexpr float kSameRow = 2;

} // namespace

bool& SortingController::GameOver() {
    return engine::EngineState<GameOverFlag>().value;
}

void SortingController::Awake() {
    // A controller that fails to claim the instance stops here, so it does not clear the shared
    // flag.
    if (!ClaimInstance(*this, false)) return;
    GameOver() = false;
    ParseData();
    // Deal indexes into followerData, so it has to wait for accepted data.
    if (_playable) Deal();
}

void SortingController::Start() {
    // The hint is built shown; a later visit drops it, a first one keeps it to the first press.
    if (!games::OpenFirstVisitHint(*this, Tutorial))
        if (engine::SceneObject* hint = Tutorial.Get()) hint->SetActive(false);
}

void SortingController::ParseData() {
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
    // Entries returned along with an error stay in followerData, so test _playable, not the list's
    // size.
    if (!_dataError.empty()) {
        // The cards stay blank and inert; the level can still be skipped.
        engine::EngineLog::Error("Sorting quiz: " + _dataError);
        return;
    }
    _playable = true;
}

void SortingController::Deal() {
    const std::array<int, 3> picks = ChooseSlots(static_cast<int>(followerData.size()));
    for (size_t i = 0; i < 3; ++i) {
        const auto& [name, number] = followerData[static_cast<size_t>(picks[i])];
        _Slots[i].Name = name;
        _Slots[i].Data = showNumber ? std::optional<int32_t>(number) : std::nullopt;
        _Slots[i].ChildObject = {};
    }
    // order[i] is the slot whose name card i receives: with {2, 0, 1}, the first card gets the
    // third slot's name.
    const std::array<int, 3> order = DealOrder();
    for (size_t i = 0; i < 3; ++i)
        if (DraggableUI* card = DraggableUis[i].Get())
            card->SetName(_Slots[static_cast<size_t>(order[i])].Name);
}

void SortingController::PutSlot(DraggableUI& card) {
    const engine::Vec2 at = card.Rect().AnchoredPosition();
    bool placed = false;
    for (Slot& slot : _Slots) {
        engine::ui::RectTransform* rect = slot.Rect.Get();
        // A slot holding its right card is closed, so a card dropped there finds no place and goes
        // home.
        if (!rect || slot.ChildObject.Get()) continue;
        const engine::Vec2 slotAt = rect->AnchoredPosition();
        // The card's centre must be less than half the slot's height away: for a height of 120, 59
        // snaps and 60 does not. The horizontal distance is ignored.
        if (!(std::fabs(at.y - slotAt.y) < rect->Size().y * 0.5f)) continue;
        card.Rect().SetAnchoredPosition(slotAt);
        if (card.data == slot.Name) {
            slot.ChildObject = engine::ObjectRef<DraggableUI>(card);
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
            DraggableUI* other = ref.Get();
            if (!other || other == &card) continue;
            if (std::fabs(other->Rect().AnchoredPosition().y - slotAt.y) < kSameRow)
                other->GoHome();
        }
        placed = true;
        break;
    }
    if (!placed) card.GoHome();

    // A missing card counts as not placed, so the level cannot pass without all three.
    for (auto& ref : DraggableUis) {
        DraggableUI* c = ref.Get();
        if (!c || !c->inCorrectPos) return;
    }
    GameOver() = true;
    if (engine::ui::Canvas* canvas = quizCanvas.Get()) {
        canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        canvas->SetWorldCamera(engine::Camera::Main());
    }
    ::GameManager::PassLevel({0.5f, 0.5f});
}

} // namespace MovieQuiz
