/*
 * Assembles a quiz screen as one canvas plus several parentless objects, with V selecting the
 * quiz's own instances of the component templates. Layout nests from the canvas through Area,
 * which BelowMenuBar fits, to a fixed-size Board whose direct children are mostly positioned by
 * their distance from its top edge. The answers component gets its neutral plates before the rows
 * exist, because the row loop copies them into each row's images and stores the row's rectangle
 * back in it. The manager, question container and remaining helpers follow the same pattern:
 * create, then assign the fields they work with.
 */
#pragma once
// The scene every picture quiz builds: a backdrop, the picture on a card under a question
// line, four answer rows that slide in from the left, the intro hint where the quiz has one,
// and the quiz's objects wired to them. The values that differ per quiz come in a QuizLook;
// the quiz puts its picture container into the scene before calling this.
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Curve.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"
#include "games/common/Bot.h"
#include "games/quiz/common/FlatArt.h"
#include "games/quiz/common/PictureQuiz.h"
#include "games/quiz/common/QuizBot.h"
#include "games/quiz/common/QuizLayout.h"

namespace quiz {

struct QuizLook {
    std::string title;                           // the question line over the picture
    engine::Color top, bottom;                   // the backdrop's gradient
    engine::Color card = engine::Color::White(); // the picture's card
    engine::Vec2 pictureSize{300, 300};          // reference units inside the card
    engine::Color rowFrame;                      // the rows' outer edge in the neutral state
    std::string hintText;                        // the intro hint's line (quizzes with a hint)
};

namespace look {
inline constexpr engine::Color Ink() {
    return engine::Color::RGBA8(38, 43, 56);
}
inline constexpr engine::Color RightInner() {
    return engine::Color::RGBA8(134, 230, 160);
}
inline constexpr engine::Color RightOuter() {
    return engine::Color::RGBA8(38, 168, 88);
}
inline constexpr engine::Color WrongInner() {
    return engine::Color::RGBA8(255, 160, 160);
}
inline constexpr engine::Color WrongOuter() {
    return engine::Color::RGBA8(214, 58, 70);
}
} // namespace look

// Reference units of the quiz's board, which sits centred under the menu bar.
inline constexpr engine::Vec2 kBoardSize{720, 980};
inline constexpr engine::Vec2 kRowSize{620, 104};
inline constexpr float kRowEdge = 6;       // the outer background shows this much around the inner
// The card ends at 90 + 360 = 450, which leaves 20 units before the first row, the same gap as
// between rows (124 - 104). A fourth row ends at 470 + 3 * 124 + 104 = 946, inside the board's
// height of 980, so a change to one of these values has to be checked against the others.
inline constexpr float kFirstRowTop = 470; // from the board's top edge
inline constexpr float kRowPitch = 124;
inline constexpr engine::Vec2 kCardSize{540, 360};
inline constexpr float kCardTop = 90;

namespace detail {
// Callers give y as a positive distance downwards and the sign is flipped here: {0, 38} becomes an
// anchored position of {0, -38}. The offset is to the middle, so a caller that knows an element's
// top adds half its height.
inline engine::SceneObject& Placed(engine::SceneObject& obj, engine::Vec2 topOffset,
                                   engine::Vec2 size) {
    // Anchored to the board's top edge; y counts down from it to the element's middle.
    engine::ui::RectTransform::Of(obj).Place({0.5f, 1}, {topOffset.x, -topOffset.y}, size);
    return obj;
}
inline engine::ui::Image& Picture(const std::string& name, engine::SceneObject* parent,
                                  engine::Sprite sprite) {
    engine::ui::Image& image = engine::ui::CreateImage(name, parent);
    image.sprite = std::move(sprite);
    // Decoration must not take pointer events meant for the controls around it.
    image.raycastTarget = false;
    return image;
}
} // namespace detail

// V has to supply QuestionType and a compile-time kHasHint, besides whatever the component
// templates ask of it. The question list is taken by value and moved into the container, so a
// caller that wants to keep its own list passes a copy. There is no check for an existing scene: a
// second call builds a second set of objects.
template <class V>
void BuildQuizScene(const QuizLook& style, std::vector<typename V::QuestionType> questions) {
    using engine::SceneObject;
    using engine::Vec2;
    namespace ui = engine::ui;

    ui::Canvas& canvas = ui::CreateCanvas("QuizCanvas", 0);
    SceneObject& root = canvas.Owner();
    auto& fitter = root.AddComponent<ScreenFitterT<V>>();
    fitter.scaler = root.GetComponent<ui::CanvasScaler>();

    ui::Image& backdrop = detail::Picture(
        "Background", &root, engine::Pictures::Gradient(72, 128, style.top, style.bottom));
    ui::RectTransform::Of(backdrop.Owner()).Stretch();

    SceneObject& area = ui::CreateElement("Area", &root);
    area.AddComponent<BelowMenuBar>();
    // The board is a child of the area, not of the canvas, so its centre moves with the space left
    // under the menu bar while its size stays fixed.
    SceneObject& board = ui::CreateElement("Board", &area);
    ui::RectTransform::Of(board).Place({0.5f, 0.5f}, {0, 0}, kBoardSize);

    ui::Text& title = ui::CreateText("Title", &board, style.title, 40, engine::Color::White());
    title.bold = true;
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 26;
    title.resizeTextMaxSize = 40;
    detail::Placed(title.Owner(), {0, 38}, {680, 70});
    title.Owner().AddComponent<ui::Shadow>().effectColor = {0, 0, 0, 0.25f};

    ui::Image& card = ui::CreatePanel("PictureCard", &board, kCardSize, style.card, 36);
    card.raycastTarget = false;
    // The middle lies at 90 + 180 = 270, so the card covers 90 to 450 from the board's top.
    detail::Placed(card.Owner(), {0, kCardTop + kCardSize.y / 2}, kCardSize);
    ui::Image& picture = detail::Picture("Picture", &card.Owner(), engine::Glyphs::Placeholder());
    picture.preserveAspect = true;
    ui::RectTransform::Of(picture.Owner()).Place({0.5f, 0.5f}, {0, 0}, style.pictureSize);

    auto& answers = board.AddComponent<AnswersUIInterfaceT<V>>();
    answers.flag = picture;
    answers.curve = engine::Curve::BackOut();
    // The edge is taken off both sides: 620 x 104 becomes 608 x 92. The inner corner radius of 22
    // is likewise the outer 28 less the edge of 6, which keeps the visible border even around the
    // corners.
    const Vec2 inner = kRowSize - Vec2{2 * kRowEdge, 2 * kRowEdge};
    const int iw = static_cast<int>(inner.x), ih = static_cast<int>(inner.y);
    const int ow = static_cast<int>(kRowSize.x), oh = static_cast<int>(kRowSize.y);
    answers.normalBackground = FlatArt::Plate(iw, ih, 22, engine::Color::White());
    answers.normalOuterBackground = FlatArt::Plate(ow, oh, 28, style.rowFrame);
    auto& manager = SceneObject::Create("GameManagerv2").AddComponent<GameManagerT<V>>();
    // The right and wrong plates use the neutral plates' sizes and radii, so exchanging one for
    // another changes a row's colours but not its shape.
    manager.trueSprite = FlatArt::Plate(iw, ih, 22, look::RightInner());
    manager.trueOuterSprite = FlatArt::Plate(ow, oh, 28, look::RightOuter());
    manager.wrongSprite = FlatArt::Plate(iw, ih, 22, look::WrongInner());
    manager.wrongOuterSprite = FlatArt::Plate(ow, oh, 28, look::WrongOuter());

    for (int i = 0; i < kRowCount; ++i) {
        const std::string n = std::to_string(i);
        SceneObject& slot = ui::CreateElement("Slot " + n, &board);
        // Row middles fall at 522, 646, 770 and so on. The slot holds this resting place, and the
        // row inside it is a separate element, so the row can be moved without losing where it
        // belongs.
        detail::Placed(slot, {0, kFirstRowTop + kRowSize.y / 2 + i * kRowPitch}, kRowSize);
        ui::Image& outer = ui::CreateImage("Option " + n, &slot);
        SceneObject& row = outer.Owner();
        ui::RectTransform::Of(row).Stretch();
        // The outer plate is the row object's own image, and the inner plate and the text are its
        // children, so moving the row carries all three.
        outer.sprite = answers.normalOuterBackground;
        auto& shadow = row.AddComponent<ui::Shadow>();
        shadow.effectColor = {0.05f, 0.08f, 0.2f, 0.2f};
        shadow.effectDistance = {0, -6};
        ui::Image& back = ui::CreateImage("Background", &row);
        back.sprite = answers.normalBackground;
        // Insetting the inner plate by kRowEdge on every side is what leaves the outer plate
        // visible as a border.
        ui::RectTransform::Of(back.Owner()).Stretch(kRowEdge, kRowEdge, kRowEdge, kRowEdge);
        ui::Text& text = ui::CreateText("Text", &row, "", 36, look::Ink());
        text.bold = true;
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 22;
        text.resizeTextMaxSize = 36;
        ui::RectTransform::Of(text.Owner()).Stretch(28, 8, 28, 8);
        auto& option = row.AddComponent<OptionT<V>>();
        option.text = text;
        option.background = back;
        option.outerBackground = outer;
        option.index = i;
        // Stored under the same index as option.index, so a row's rectangle and its option can be
        // matched by number. The rects array needs room for kRowCount entries.
        answers.rects[static_cast<size_t>(i)] = ui::RectTransform::Of(row);
    }
    // Comes after the loop, when each row's rectangle has been registered.
    answers.RefreshInitialOptionState();

    // Decided at compile time: for a quiz without a hint neither these elements nor
    // InitialAnimatorT are instantiated, and style.hintText goes unread.
    if constexpr (V::kHasHint) {
        SceneObject& hint = ui::CreateElement("Hint", &board);
        ui::RectTransform::Of(hint).Stretch();
        ui::Image& bubble =
            ui::CreatePanel("Bubble", &hint, {470, 66}, engine::Color::RGBA8(36, 30, 84, 225), 33);
        bubble.raycastTarget = false;
        // The middle is at 90 + 360 - 10 = 440, so the bubble straddles the card's lower edge at
        // 450, covering 407 to 473.
        detail::Placed(bubble.Owner(), {0, kCardTop + kCardSize.y - 10}, {470, 66});
        ui::Text& line =
            ui::CreateText("Text", &bubble.Owner(), style.hintText, 30, engine::Color::White());
        line.bold = true;
        ui::RectTransform::Of(line.Owner()).Stretch();
        ui::Image& hand = detail::Picture("Hand", &hint, engine::Glyphs::Emoji("👆"));
        hand.preserveAspect = true;
        // The middle is at 470 + 124 + 80 = 674, within the second row, which runs from 594 to
        // 698.
        detail::Placed(hand.Owner(), {230, kFirstRowTop + kRowPitch + 80}, {110, 110});
        auto& animator = SceneObject::Create("InitialAnimator").AddComponent<InitialAnimatorT<V>>();
        animator.hint = hint;
    }

    auto& box = SceneObject::Create("QuestionContainer").AddComponent<QuestionContainerT<V>>();
    box.questions = std::move(questions);
    SceneObject::Create("TryAgainPanel").AddComponent<TryAgainPanelT<V>>();
    // The tester is pointed at the container created just above, so it has to be built after it.
    SceneObject::Create("ScriptTester").AddComponent<ScriptTesterT<V>>().container = box;

    games::AddBot<QuizBotT<V>>("QuizBot");
}

} // namespace quiz
