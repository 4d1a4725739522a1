/*
 * Makes the placed pictures, texts and panel roots that the shell's screens are put together from.
 * Rounded, ShadowFor, Icon and Emoji all end in Picture, which turns raycastTarget off, so a
 * caller that wants taps must turn it on again. At does the placing for pictures and labels, while
 * PanelRoot stretches its element over the parent instead.
 */
#include "shell/ShellBuild.h"

#include <algorithm>

#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIBuild.h"
#include "ui/UIPanelData.h"

namespace ShellBuild {

using engine::SceneObject;
using engine::Vec2;
namespace eui = engine::ui;

eui::RectTransform& At(SceneObject& obj, Vec2 anchor, Vec2 pos, Vec2 size) {
    eui::RectTransform& rt = eui::RectTransform::Of(obj);
    rt.Place(anchor, pos, size);
    return rt;
}

eui::Image& Picture(const std::string& name, SceneObject* parent, const engine::Sprite& sprite,
                    engine::Color color, Vec2 anchor, Vec2 pos, Vec2 size) {
    eui::Image& img = eui::CreateImage(name, parent, color);
    img.sprite = sprite;
    img.raycastTarget = false;
    At(img.Owner(), anchor, pos, size);
    return img;
}

eui::Image& Rounded(const std::string& name, SceneObject* parent, float radius, engine::Color color,
                    Vec2 anchor, Vec2 pos, Vec2 size) {
    // A radius of 26 gives r = 52 and a picture 112 pixels square: a 52-pixel corner at each end
    // and 8 pixels between them to stretch. The lower limit keeps r at 1 for a zero radius.
    const int r = std::max(1, static_cast<int>(radius * 2));
    return Picture(name, parent, engine::Pictures::RoundedRect(2 * r + 8, 2 * r + 8, float(r), 200),
                   color, anchor, pos, size);
}

eui::Image& ShadowFor(SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, float radius,
                      float alpha) {
    const float blur = 26;
    // Half size (the blur hides it), with corners drawn at twice its pixels.
    engine::Sprite shadow =
        engine::Pictures::SoftShadow(int(size.x / 2), int(size.y / 2), radius / 2, blur / 2, 50);
    return Picture("Shadow", parent, shadow, engine::Color{0.05f, 0.02f, 0.15f, alpha}, anchor,
                   pos + Vec2{0, -12}, size + Vec2{blur * 2, blur * 2});
}

eui::Text& Label(const std::string& name, SceneObject* parent, const std::string& text,
                 int fontSize, engine::Color color, bool bold, Vec2 anchor, Vec2 pos, Vec2 size) {
    eui::Text& t = eui::CreateText(name, parent, text, fontSize, color);
    t.bold = bold;
    At(t.Owner(), anchor, pos, size);
    return t;
}

eui::Image& Icon(const std::string& name, SceneObject* parent, char32_t codepoint, float size,
                 engine::Color color, Vec2 anchor, Vec2 pos) {
    engine::Sprite s = engine::Glyphs::Icon(codepoint, 96);
    // A glyph 120 wide and 96 high at size 28 becomes 35 wide. An empty glyph counts as square,
    // which avoids dividing by zero.
    const float aspect = s.region.height > 0 ? float(s.region.width) / s.region.height : 1;
    eui::Image& img = Picture(name, parent, s, color, anchor, pos, {size * aspect, size});
    img.preserveAspect = true;
    return img;
}

eui::Image& Emoji(const std::string& name, SceneObject* parent, const std::string& emoji,
                  float size, Vec2 anchor, Vec2 pos) {
    engine::Sprite s = engine::Glyphs::Emoji(emoji);
    const float aspect = s.region.height > 0 ? float(s.region.width) / s.region.height : 1;
    // Tinted white so that the emoji keeps its own colours.
    eui::Image& img =
        Picture(name, parent, s, engine::Color::White(), anchor, pos, {size * aspect, size});
    img.preserveAspect = true;
    return img;
}

Orra::Lattice::Internal::UIPanelData& PanelRoot(const std::string& name,
                                                engine::SceneObject& parent) {
    engine::SceneObject& root = engine::ui::CreateElement(name, &parent);
    engine::ui::RectTransform::Of(root).Stretch();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& data = root.AddComponent<Orra::Lattice::Internal::UIPanelData>();
    // Only the flag is set here; the caller still has to build the content, capture it and apply
    // the closed look.
    data.panelClosed = true;
    return data;
}

} // namespace ShellBuild
