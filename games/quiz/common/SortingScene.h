#pragma once
// The scene every sorting quiz builds: a backdrop under the title and subtitle, three ranked
// slots with their medals, three name cards to drag onto them and the first-visit hint, on one
// game canvas, wired to the quiz's controller. The values that differ per quiz come in a
// SortingLook.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "games/common/Bot.h"
#include "games/quiz/common/SortingQuiz.h"

namespace quiz {

struct SortingLook {
    std::string title, subtitle;
    std::array<std::string, 3> slotCaptions; // an empty caption leaves the slot bare
    engine::Color top, bottom;               // the backdrop's gradient
    std::string hintText;                    // the hint bubble's line
    std::string dataName;                    // the data file under the assets folder
    bool showNumber = true;                  // a right drop shows the entry's number
    // The room the name takes on a card, and its size. Beside the number, the name keeps to the
    // card's left part and leaves the number's place free at the right; otherwise it is centred.
    float nameWidth = 390;
    int nameFontSize = 36;
    bool nameBesideNumber = true;
};

namespace sorting {
// The layout, in canvas units from the canvas centre (y up). Kept in this namespace: the picture
// quiz's scene has names of its own in `quiz` (kCardSize), and one program links both.
inline constexpr engine::Vec2 kCardSize{540, 104};
inline constexpr engine::Vec2 kSlotSize{568, 126};
inline constexpr float kSlotX = 36;
inline constexpr float kSlotY[3] = {236, 90, -56};
inline constexpr float kHomeY[3] = {-250, -384, -518};

struct Stage {
    engine::ui::Canvas* canvas = nullptr;
    engine::SceneObject* root = nullptr;  // the canvas's object
    engine::SceneObject* board = nullptr; // the slots' and cards' parent
};
// The camera, the canvas, the backdrop, the title lines and the board.
Stage BuildStage(const SortingLook& look);
// A slot: a soft well with a frame, its caption and its medal to the left.
engine::ui::RectTransform& BuildSlot(engine::SceneObject& board, const SortingLook& look, int rank);
// A card's white panel (tinted by the game) with the name (child 0) and the number (child 1).
engine::ui::Image& BuildCardPanel(engine::SceneObject& board, const SortingLook& look, int index);
engine::SceneObject& BuildTutorial(engine::SceneObject& root, const SortingLook& look);
} // namespace sorting

// Builds the quiz's objects into the current world, with the bot when the shell's bots are on.
template <class V> void BuildSortingScene(const SortingLook& look) {
    using engine::ObjectRef;
    const sorting::Stage stage = sorting::BuildStage(look);
    auto& controller =
        engine::SceneObject::Create("SortingController").AddComponent<SortingControllerT<V>>();
    controller.data = look.dataName;
    controller.showNumber = look.showNumber;
    controller.quizCanvas = ObjectRef<engine::ui::Canvas>(*stage.canvas);
    for (int i = 0; i < 3; ++i)
        controller._Slots[size_t(i)].Rect =
            ObjectRef<engine::ui::RectTransform>(sorting::BuildSlot(*stage.board, look, i));
    for (int i = 0; i < 3; ++i) {
        engine::ui::Image& panel = sorting::BuildCardPanel(*stage.board, look, i);
        auto& card = panel.Owner().AddComponent<DraggableUIT<V>>();
        card.image = ObjectRef<engine::ui::Image>(panel);
        controller.DraggableUis[size_t(i)] = ObjectRef<DraggableUIT<V>>(card);
    }
    controller.Tutorial = ObjectRef<engine::SceneObject>(sorting::BuildTutorial(*stage.root, look));

    games::AddBot<SortingBotT<V>>("SortingBot");
}

} // namespace quiz
