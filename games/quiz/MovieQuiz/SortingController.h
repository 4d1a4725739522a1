#pragma once
// The sorting quiz: reads the data file, puts three entries on the ranked slots in file order,
// deals their names to the three cards in random order, and judges every drop. The level is
// passed when each card sits on its own slot.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace MovieQuiz {

class DraggableUI;

class SortingController : public engine::Behaviour, public engine::Singleton<SortingController> {
  public:
    struct Slot {
        engine::ObjectRef<engine::ui::RectTransform> Rect;
        engine::ObjectRef<DraggableUI> ChildObject; // the card sitting rightly here
        std::string Name;                           // the name that belongs here
        std::optional<int32_t> Data;                // the entry's number
    };

    // The data file's resource name (under the assets folder).
    std::string data;
    // A right drop also shows the slot's number followed by "M".
    bool showNumber = true;

    // Name to number, in file order.
    std::vector<std::pair<std::string, int32_t>> followerData;
    std::array<Slot, 3> _Slots;
    std::array<engine::ObjectRef<DraggableUI>, 3> DraggableUis;
    engine::ObjectRef<engine::SceneObject> Tutorial;
    engine::ObjectRef<engine::ui::Canvas> quizCanvas; // the quiz's UI layer

    // All three cards are home: further card events are ignored.
    static bool& GameOver();

    void Awake() override;
    void Start() override;

    // The data file was read and the cards were dealt.
    bool Playable() const { return _playable; }
    // Why the data was refused (empty when playable).
    const std::string& DataError() const { return _dataError; }

    void ParseData();
    void PutSlot(DraggableUI& card);

  private:
    void Deal();
    bool _playable = false;
    std::string _dataError;
};

} // namespace MovieQuiz
