/*
 * Builds the visible parts of a sorting quiz: camera, canvas, slots, cards and the swipe hint.
 * BuildStage comes first, because the slot and card builders need its board and BuildTutorial
 * needs its root. Slots and cards share one parent and one centre anchor, so their anchored
 * positions can be compared directly, which is how the controller judges a drop. The builders only
 * lay elements out and return them; names, numbers and drag behaviour are added elsewhere.
 */
#include "games/quiz/common/SortingScene.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/common/ScreenFit.h"

namespace quiz::sorting {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr int kCanvasOrder = -10; // under the shell's celebration and overlays
const Color kInk = Color::RGBA8(40, 34, 70);
const Color kNumberInk = Color::RGBA8(24, 60, 30);
constexpr const char* kMedals[3] = {"🥇", "🥈", "🥉"};

// Moves the hint's hand from a card up to the first slot and back, in real time.
class HintSwipe : public ui::UIBehaviour {
  public:
    Vec2 from, to;
    float period = 1.6f; // seconds for a way up and down
    void Update() override {
        // The phase runs from 0 to 1 within each period, and the cosine turns it into a smooth
        // there-and-back: phase 0 gives k = 0 (from), 0.5 gives 1 (to), and 1 is back at 0. The
        // period must not be zero, since it divides here.
        const float phase = std::fmod(engine::Time::RealTime(), period) / period;
        const float k = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
        ui::RectTransform::Of(Owner()).SetAnchoredPosition(Vec2::LerpUnclamped(from, to, k));
    }
};

ui::Text& Label(const std::string& name, SceneObject& parent, const std::string& text, int size,
                Color color, Vec2 at, Vec2 box, bool bold = true) {
    ui::Text& t = ui::CreateText(name, &parent, text, size, color);
    t.bold = bold;
    ui::RectTransform::Of(t.Owner()).Place({0.5f, 0.5f}, at, box);
    return t;
}

ui::Image& Picture(const std::string& name, SceneObject& parent, engine::Sprite sprite, Vec2 at,
                   Vec2 size, Color color = Color::White()) {
    ui::Image& img = ui::CreateImage(name, &parent, color);
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    ui::RectTransform::Of(img.Owner()).Place({0.5f, 0.5f}, at, size);
    return img;
}

} // namespace

Stage BuildStage(const SortingLook& look) {
    SceneObject& cameraObj = SceneObject::Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = look.bottom;

    ui::Canvas& canvas = ui::CreateCanvas("QuizCanvas", kCanvasOrder);
    ScreenFit::FitCanvas(canvas);
    SceneObject& root = canvas.Owner();
    ui::Image& background = ui::CreateImage("Background", &root);
    background.sprite = engine::Pictures::Gradient(72, 128, look.top, look.bottom);
    background.raycastTarget = false;
    ui::RectTransform::Of(background.Owner()).Stretch();

    Label("Title", root, look.title, 46, Color::White(), {0, 440}, {680, 70});
    Label("Subtitle", root, look.subtitle, 28, Color{1, 1, 1, 0.85f}, {0, 376}, {660, 44}, false);

    SceneObject& board = ui::CreateElement("Board", &root);
    ui::RectTransform::Of(board).Place({0.5f, 0.5f}, {0, 0}, {720, 1280});
    // The pointers refer to objects that live in the scene, so they are good only as long as those
    // objects exist.
    return {&canvas, &root, &board};
}

// The rank indexes kSlotY, the captions and the medals, so it must be 0, 1 or 2.
ui::RectTransform& BuildSlot(SceneObject& board, const SortingLook& look, int rank) {
    const Vec2 at{kSlotX, kSlotY[rank]};
    ui::Image& well = ui::CreateImage("Slot" + std::to_string(rank), &board, Color{1, 1, 1, 0.16f});
    well.sprite = engine::Pictures::RoundedRect(int(kSlotSize.x), int(kSlotSize.y), 30);
    well.raycastTarget = false;
    auto& rect = ui::RectTransform::Of(well.Owner());
    // PutSlot compares a card's anchored y with this one and copies this position onto the card,
    // so slot and card must keep the same parent and anchor.
    rect.Place({0.5f, 0.5f}, at, kSlotSize);
    ui::Image& frame = ui::CreateImage("Frame", &well.Owner(), Color{1, 1, 1, 0.7f});
    frame.sprite = engine::Pictures::RoundedFrame(int(kSlotSize.x), int(kSlotSize.y), 30, 4);
    frame.raycastTarget = false;
    ui::RectTransform::Of(frame.Owner()).Stretch();
    const std::string& captionText = look.slotCaptions[size_t(rank)];
    if (!captionText.empty()) {
        ui::Text& caption =
            ui::CreateText("Caption", &well.Owner(), captionText, 28, Color{1, 1, 1, 0.75f});
        ui::RectTransform::Of(caption.Owner()).Stretch();
    }
    // The medal is a child of the board beside the slot. Its middle is 46 units left of the slot's
    // edge and its half width is 33, which leaves a gap of 13.
    Picture("Medal" + std::to_string(rank), board, engine::Glyphs::Emoji(kMedals[rank]),
            {kSlotX - kSlotSize.x * 0.5f - 46, at.y}, {66, 66});
    return rect;
}

ui::Image& BuildCardPanel(SceneObject& board, const SortingLook& look, int index) {
    ui::Image& panel =
        ui::CreatePanel("Card" + std::to_string(index), &board, kCardSize, Color::White(), 28);
    ui::RectTransform::Of(panel.Owner()).Place({0.5f, 0.5f}, {kSlotX, kHomeY[index]}, kCardSize);
    // The name must be created before the number: DraggableUIT finds its texts by child position,
    // 0 for the name and 1 for the number.
    ui::Text& name = ui::CreateText("Name", &panel.Owner(), "", look.nameFontSize, kInk);
    name.bold = true;
    name.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    if (look.nameBesideNumber) {
        name.alignment = ui::TextAnchor::MiddleLeft;
        // The right inset is whatever remains after the left 30 and nameWidth, so the text box is
        // exactly nameWidth wide and stays clear of the number when nameWidth is chosen to fit.
        ui::RectTransform::Of(name.Owner()).Stretch(30, 0, kCardSize.x - 30 - look.nameWidth, 0);
    } else {
        const float margin = (kCardSize.x - look.nameWidth) * 0.5f;
        ui::RectTransform::Of(name.Owner()).Stretch(margin, 0, margin, 0);
    }
    ui::Text& number = ui::CreateText("Number", &panel.Owner(), "", 36, kNumberInk);
    number.bold = true;
    number.alignment = ui::TextAnchor::MiddleRight;
    // The box starts 140 units from the card's right edge and ends 26 from it, so it is 114 wide.
    ui::RectTransform::Of(number.Owner()).Stretch(kCardSize.x - 140, 0, 26, 0);
    // Stays hidden until PutSlot fills it in and activates it on a right drop.
    number.Owner().SetActive(false);
    return panel;
}

SceneObject& BuildTutorial(SceneObject& root, const SortingLook& look) {
    SceneObject& hint = ui::CreateElement("Tutorial", &root);
    // Filling the root gives the hint the same centre as the board, so the slot and card
    // coordinates used below also hold inside it.
    ui::RectTransform::Of(hint).Stretch();
    ui::Image& bubble = ui::CreateImage("Bubble", &hint, Color::RGBA8(36, 24, 80, 220));
    bubble.sprite = engine::Pictures::RoundedRect(560, 76, 38);
    bubble.raycastTarget = false;
    ui::RectTransform::Of(bubble.Owner()).Place({0.5f, 0.5f}, {kSlotX, -150}, {560, 76});
    ui::Text& text = ui::CreateText("Text", &bubble.Owner(), look.hintText, 32, Color::White());
    text.bold = true;
    ui::RectTransform::Of(text.Owner()).Stretch();
    ui::Image& hand = Picture("Hand", hint, engine::Glyphs::Emoji("👆"),
                              {kSlotX + 60, kHomeY[0] - 60}, {110, 110});
    auto& swipe = hand.Owner().AddComponent<HintSwipe>();
    // Both ends share one x and the same 60-unit shift, so the hand moves straight up from the
    // first card's home to the first slot. The start equals the position the hand was created at.
    swipe.from = {kSlotX + 60, kHomeY[0] - 60};
    swipe.to = {kSlotX + 60, kSlotY[0] - 60};
    return hint;
}

} // namespace quiz::sorting
