#pragma once
// Builders for UI objects with a finished look (rounded pictures, readable sizes for the
// 720 x 1280 reference). Every builder returns the main component; the object is reached
// through Owner(). Sizes and positions are canvas units; adjust the RectTransform after.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

class Canvas;
class Image;
class Text;
class Button;
class Toggle;
class InputField;

// The default palette.
struct UIColors {
    static constexpr Color Panel() { return Color::RGBA8(255, 255, 255); }
    static constexpr Color Ink() { return Color::RGBA8(38, 43, 56); }      // body text
    static constexpr Color Muted() { return Color::RGBA8(133, 140, 156); } // placeholder
    static constexpr Color Accent() { return Color::RGBA8(52, 132, 250); } // buttons
    static constexpr Color Field() { return Color::RGBA8(242, 244, 248); } // text fields
    static constexpr Color Frame() { return Color::RGBA8(206, 212, 224); } // field borders
    static constexpr Color Backdrop() { return Color{0, 0, 0, 0.5f}; }     // modal dimming
};

// An overlay canvas scaled for the 720 x 1280 reference (matching the width). Under another
// canvas it is a nested one, stretched over its parent (set overrideSorting to sort it alone).
Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0, SceneObject* parent = nullptr);
// An empty element (a RectTransform only).
SceneObject& CreateElement(const std::string& name, SceneObject* parent);
// A flat or pictured image.
Image& CreateImage(const std::string& name, SceneObject* parent, Color color = Color::White());
// A rounded card with a soft drop shadow.
Image& CreatePanel(const std::string& name, SceneObject* parent, Vec2 size,
                   Color color = UIColors::Panel(), float radius = 32);
Text& CreateText(const std::string& name, SceneObject* parent, const std::string& text,
                 int fontSize = 36, Color color = UIColors::Ink());
// A rounded button with a bold white label (its child "Label").
Button& CreateButton(const std::string& name, SceneObject* parent, const std::string& label,
                     Vec2 size = {360, 110}, Color color = UIColors::Accent());
// A check box with a label to its right.
Toggle& CreateToggle(const std::string& name, SceneObject* parent, const std::string& label,
                     bool on = true, Vec2 size = {400, 72});
// A text field with a placeholder; multi-line fields wrap and break lines on Return.
InputField& CreateInputField(const std::string& name, SceneObject* parent,
                             const std::string& placeholder, bool multiLine = false,
                             Vec2 size = {520, 96});
// A full-screen image that catches every press (a modal backdrop).
Image& CreateBackdrop(const std::string& name, SceneObject* parent,
                      Color color = UIColors::Backdrop());

} // namespace engine::ui
