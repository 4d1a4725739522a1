#pragma once
// Builders shared by the shell's screens: placed pictures, labels, icons and emoji on the
// 720 x 1280 reference canvas, and the screens themselves.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Orra::Lattice::Internal {
class UIPanelData;
}
class MenuPanel;
class SettingsPanel;
class UnlockPanel;
class PopupController;
namespace Orra::Acclaim {
class Review;
class RatePanel;
} // namespace Orra::Acclaim

namespace ShellBuild {

// Anchors the element at one point of its parent (0..1 per axis) with its centre `pos` away.
engine::ui::RectTransform& At(engine::SceneObject& obj, engine::Vec2 anchor, engine::Vec2 pos,
                              engine::Vec2 size);
engine::ui::Image& Picture(const std::string& name, engine::SceneObject* parent,
                           const engine::Sprite& sprite, engine::Color color, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size);
// A flat rounded rectangle (sliced, so any size keeps its corners).
engine::ui::Image& Rounded(const std::string& name, engine::SceneObject* parent, float radius,
                           engine::Color color, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size);
// A blurred shadow for a rounded card of `size`, placed a little below it.
engine::ui::Image& ShadowFor(engine::SceneObject* parent, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size, float radius, float alpha = 0.35f);
engine::ui::Text& Label(const std::string& name, engine::SceneObject* parent,
                        const std::string& text, int fontSize, engine::Color color, bool bold,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// A Font Awesome icon, `size` units high, its aspect kept.
engine::ui::Image& Icon(const std::string& name, engine::SceneObject* parent, char32_t codepoint,
                        float size, engine::Color color, engine::Vec2 anchor, engine::Vec2 pos);
engine::ui::Image& Emoji(const std::string& name, engine::SceneObject* parent,
                         const std::string& emoji, float size, engine::Vec2 anchor,
                         engine::Vec2 pos);

// A full-screen panel root, closed at start: its saved element states and a group that lets
// presses through once the panel starts closing.
Orra::Lattice::Internal::UIPanelData& PanelRoot(const std::string& name,
                                                engine::SceneObject& parent);

// The screens, under the shell's canvas (or its safe-area root).
MenuPanel& BuildMenu(engine::SceneObject& parent);
engine::SceneObject& BuildFailOverlay(engine::SceneObject& parent);
UnlockPanel& BuildUnlockPanel(engine::SceneObject& parent);
SettingsPanel& BuildSettingsPanel(engine::SceneObject& parent);
void BuildTestAds(engine::SceneObject& parent);
// The rating prompt: the review entry point with its rating and feedback panels.
Orra::Acclaim::Review& BuildReview(engine::SceneObject& parent);
// The same in two steps: the entry point alone (it keeps the prompt's dates from the start),
// then its two panels under it, which it then opens.
Orra::Acclaim::Review& BuildReviewHost(engine::SceneObject& parent);
Orra::Acclaim::RatePanel& BuildRatePrompt(Orra::Acclaim::Review& review);
PopupController& BuildPopup(engine::SceneObject& parent);

} // namespace ShellBuild

// The persistent shell objects with their screens: the UI manager (menu, fail overlay, unlock
// panel, settings, test panel, popup, back key) and the celebration sun on its own canvas.
void BuildShellScreens();
// The start-up splash: the product name and a bar that fills over the hand-over wait.
void BuildSplash(float fillSeconds);
