/*
 * Assembles ready-made widgets from scene objects and components. CreateElement makes the object
 * with its RectTransform, CreateImage and CreateText add a graphic to it, and the larger builders
 * stack these and wire the parts together. Child labels get a default size from CreateText, which
 * the builders then replace with Stretch.
 */
#include "engine/ui/UIBuild.h"

#include <algorithm>

#include "engine/render/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {
// A rounded rectangle drawn at twice the resolution it is shown at (sharp on dense screens),
// nine-sliced so any size keeps round corners of `radius` canvas units.
Sprite Rounded(float radius) {
    // The picture is two corners plus 8 pixels of middle to stretch: radius 32 gives corners of 64
    // and a 136 pixel square.
    int r = std::max(1, static_cast<int>(radius * 2));
    return Pictures::RoundedRect(2 * r + 8, 2 * r + 8, static_cast<float>(r), 200);
}
Sprite RoundedFrame(float radius, float thickness) {
    int r = std::max(1, static_cast<int>(radius * 2));
    return Pictures::RoundedFrame(2 * r + 8, 2 * r + 8, static_cast<float>(r), thickness * 2, 200);
}
} // namespace

Canvas& CreateCanvas(const std::string& name, int sortingOrder, SceneObject* parent) {
    auto& obj = SceneObject::Create(name, parent);
    RectTransform::Of(obj);
    obj.AddComponent<CanvasScaler>();
    auto& canvas = obj.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The parent decides whether this is a root, so the check needs the canvas component already
    // in place.
    if (!canvas.IsRootCanvas()) RectTransform::Of(obj).Stretch(); // a part of its parent
    canvas.UpdateRoot();
    return canvas;
}

// Starts with the RectTransform defaults: 100 x 100, centred on the parent.
SceneObject& CreateElement(const std::string& name, SceneObject* parent) {
    auto& obj = SceneObject::Create(name, parent);
    RectTransform::Of(obj);
    return obj;
}

Image& CreateImage(const std::string& name, SceneObject* parent, Color color) {
    auto& img = CreateElement(name, parent).AddComponent<Image>();
    img.color = color;
    return img;
}

Image& CreatePanel(const std::string& name, SceneObject* parent, Vec2 size, Color color,
                   float radius) {
    Image& img = CreateImage(name, parent, color);
    img.sprite = Rounded(radius);
    RectTransform::Of(img.Owner()).SetSizeDelta(size);
    auto& shadow = img.Owner().AddComponent<Shadow>();
    shadow.effectColor = {0.05f, 0.08f, 0.2f, 0.22f};
    // y points up, so the negative value drops the shadow straight down.
    shadow.effectDistance = {0, -8};
    return img;
}

Text& CreateText(const std::string& name, SceneObject* parent, const std::string& text,
                 int fontSize, Color color) {
    auto& t = CreateElement(name, parent).AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    // The height leaves room for one line: font size 36 gets a box 57.6 high. The width is fixed,
    // so longer text wraps unless the caller resizes it.
    RectTransform::Of(t.Owner()).SetSizeDelta({600, static_cast<float>(fontSize) * 1.6f});
    return t;
}

Button& CreateButton(const std::string& name, SceneObject* parent, const std::string& label,
                     Vec2 size, Color color) {
    Image& img = CreateImage(name, parent, color);
    // Caps the radius at half the height so the corners cannot overlap: a button 40 high gets 20,
    // the default 110 gets 28.
    img.sprite = Rounded(std::min(28.f, size.y / 2));
    RectTransform::Of(img.Owner()).SetSizeDelta(size);
    auto& shadow = img.Owner().AddComponent<Shadow>();
    shadow.effectColor = {0.05f, 0.08f, 0.2f, 0.25f};
    shadow.effectDistance = {0, -6};
    auto& button = img.Owner().AddComponent<Button>();
    button.targetGraphic = &img;
    Text& text = CreateText("Label", &img.Owner(), label, 40, Color::White());
    text.bold = true;
    // Insets keep the label off the edges: 360 x 110 leaves 328 x 94.
    RectTransform::Of(text.Owner()).Stretch(16, 8, 16, 8);
    return button;
}

Toggle& CreateToggle(const std::string& name, SceneObject* parent, const std::string& label,
                     bool on, Vec2 size) {
    // The whole row takes the press; only the box shows the state.
    Image& hit = CreateImage(name, parent, Color::Clear());
    RectTransform::Of(hit.Owner()).SetSizeDelta(size);
    auto& toggle = hit.Owner().AddComponent<Toggle>();

    // The box is square and follows the row height up to 64, so the default 72 high row gets 64.
    float box = std::min(size.y, 64.f);
    Image& frame = CreateImage("Box", &hit.Owner(), UIColors::Accent());
    frame.sprite = RoundedFrame(14, 4);
    auto& frt = RectTransform::Of(frame.Owner());
    // Anchor and pivot both sit at the middle of the left edge, so the box touches the row's left
    // side and stays centred if the height changes.
    frt.SetAnchors({0, 0.5f}, {0, 0.5f});
    frt.SetPivot({0, 0.5f});
    frt.SetSizeDelta({box, box});
    Image& check = CreateImage("Checkmark", &frame.Owner(), UIColors::Accent());
    check.sprite = Rounded(8);
    // Insets of 12 leave a 40 unit mark in a 64 unit box.
    RectTransform::Of(check.Owner()).Stretch(12, 12, 12, 12);

    Text& text = CreateText("Label", &hit.Owner(), label, 36);
    text.alignment = TextAnchor::MiddleLeft;
    // Starts the label 20 units after the box: at 84 in the default row, leaving 316 of 400.
    RectTransform::Of(text.Owner()).Stretch(box + 20, 0, 0, 0);

    // Tints the frame; left unset, the target would be the transparent image on the toggle's own
    // object, where a tint would not show.
    toggle.targetGraphic = &frame;
    toggle.graphic = &check;
    // Must follow the graphic's assignment, as it sets the mark's visibility. SetIsOn would not do
    // for true: the toggle starts on, so it would return without updating the mark.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

InputField& CreateInputField(const std::string& name, SceneObject* parent,
                             const std::string& placeholder, bool multiLine, Vec2 size) {
    Image& bg = CreateImage(name, parent, UIColors::Field());
    bg.sprite = Rounded(18);
    RectTransform::Of(bg.Owner()).SetSizeDelta(size);
    auto& frame = bg.Owner().AddComponent<Outline>();
    frame.effectColor = UIColors::Frame();
    frame.effectDistance = {2, 2};
    auto& field = bg.Owner().AddComponent<InputField>();
    field.lineType = multiLine ? LineType::MultiLineNewline : LineType::SingleLine;
    TextAnchor anchor = multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;

    Text& hint = CreateText("Placeholder", &bg.Owner(), placeholder, 34, UIColors::Muted());
    hint.alignment = anchor;
    // Hint and text share font size, anchor and insets, so typed characters appear exactly where
    // the hint stood. Change them together.
    RectTransform::Of(hint.Owner()).Stretch(24, 14, 24, 14);
    Text& text = CreateText("Text", &bg.Owner(), "", 34, UIColors::Ink());
    text.alignment = anchor;
    // A single line must run on past the edge instead of wrapping; the hint is treated the same
    // below.
    text.horizontalOverflow = multiLine ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    RectTransform::Of(text.Owner()).Stretch(24, 14, 24, 14);
    if (!multiLine) hint.horizontalOverflow = HorizontalWrapMode::Overflow;

    field.textComponent = &text;
    field.placeholder = &hint;
    field.targetGraphic = &bg;
    return field;
}

Image& CreateBackdrop(const std::string& name, SceneObject* parent, Color color) {
    Image& img = CreateImage(name, parent, color);
    // Covers exactly its parent's rectangle, so it fills the screen only under a parent that does.
    RectTransform::Of(img.Owner()).Stretch();
    img.raycastTarget = true;
    return img;
}

} // namespace engine::ui
