#pragma once
// Small stateless helpers on strings, numbers, colours, transforms and objects, and timed
// helpers that return a routine for the caller to start on one of its own objects:
//   host.StartRoutine(ExtensionMethods::SetActiveWithTimer(obj, false, 1.5f));
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace ExtensionMethods {

// Conversions. `crashInfo` only labels the error; every failure throws
// std::invalid_argument with an "Invalid conversion: ..." message.

// The character's Unicode numeric value truncated toward zero ('7' gives 7, a vulgar
// fraction 0); a character without one is an error.
int32_t ToInt(char32_t c, std::string_view crashInfo);
// A decimal integer with optional sign and surrounding white space; nothing else.
int32_t ToInt(std::string_view s, std::string_view crashInfo);
// An empty string gives 0; otherwise a decimal number with '.' as the decimal point, the same
// on every device. A comma is an error (never silently a digit group: "1,5" is not 15), and
// so is a value too large for a float.
float ToFloat(std::string_view s, std::string_view crashInfo);
// An HTML colour ("#F80", "#FF8800", "#FF880080", or a CSS colour name), or the same text
// with "#" put in front ("FF8800").
engine::Color ToColor(std::string_view s);

// Strings and numbers.

// Trims s, splits it at every separator (empty pieces kept) and trims every piece; an empty
// s gives one empty piece.
std::vector<std::string> TrimSplit(std::string_view s, char32_t separator);
std::string UppercaseFirstLetter(std::string_view s);
// input to the power by repeated multiplication, wrapping on overflow; 1 for power <= 0.
int32_t ToPowerOf(int32_t input, int32_t power);
// min <= value <= max, a bound also counting as reached when value is approximately equal.
bool IsBetween(float value, float min, float max);
// Approximate equality: the difference is below 1e-6 of the larger magnitude, or below 8
// times the smallest positive float.
bool Approximately(float a, float b);

// Colours (alpha ignored by the vector helpers).
engine::Color WithAlpha(engine::Color color, float alpha);
engine::Vec3 ToVector3(engine::Color color);
float DistanceTo(engine::Color color, engine::Color otherColor);

// Transforms: replace or add one component.
void SetLocalScaleX(engine::Transform& t, float v);
void SetLocalScaleY(engine::Transform& t, float v);
void SetLocalScaleZ(engine::Transform& t, float v);
void SetPositionX(engine::Transform& t, float v);
void SetPositionY(engine::Transform& t, float v);
void SetPositionZ(engine::Transform& t, float v);
void SetLocalPositionX(engine::Transform& t, float v);
void SetLocalPositionY(engine::Transform& t, float v);
void SetLocalPositionZ(engine::Transform& t, float v);
void AddPositionX(engine::Transform& t, float v);
void AddPositionY(engine::Transform& t, float v);
void AddPositionZ(engine::Transform& t, float v);

// Objects.

// Puts the object on the named layer; an unknown name leaves it where it is (warning).
void SetLayer(engine::SceneObject& go, std::string_view layer);
// World-space size: the bounds of its sprite renderer, mesh renderer, 3D or 2D collider,
// else the distance covered by the local unit cube's diagonal.
engine::Vec3 Size(engine::SceneObject& go);
engine::Vec3 Size(engine::Component& component);

template <class T> bool HasComponent(engine::SceneObject& go, T*& comp) {
    comp = go.GetComponent<T>();
    return comp != nullptr;
}
template <class T> bool HasComponent(engine::Component& component, T*& comp) {
    return HasComponent<T>(component.Owner(), comp);
}
template <class T> void EnableComponents(engine::SceneObject& go) {
    std::vector<T*> all;
    go.GetComponents<T>(all);
    for (T* c : all)
        c->SetEnabled(true);
}
template <class T> void DisableComponents(engine::SceneObject& go) {
    std::vector<T*> all;
    go.GetComponents<T>(all);
    for (T* c : all)
        c->SetEnabled(false);
}
template <class T> void EnableComponents(engine::Component& comp) {
    EnableComponents<T>(comp.Owner());
}
template <class T> void DisableComponents(engine::Component& comp) {
    DisableComponents<T>(comp.Owner());
}

// Timed helpers (seconds). A target that is destroyed meanwhile is skipped.

// Real time: wait, then show or hide the object.
engine::Routine SetActiveWithTimer(engine::SceneObject& go, bool isActive, float time);
// Game time: wait, then invoke the action.
engine::Routine executeWithTimer(std::function<void()> action, float time);
// Game frame time, each end of frame: move the value to the target, then call onComplete if
// set. The colour helpers include alpha.
engine::Routine scaleOverTimeRoutine(engine::Transform& transform, engine::Vec3 targetScale,
                                     float time, std::function<void()> onComplete = {});
engine::Routine scaleOverTimeRoutine(engine::ui::RectTransform& rect, engine::Vec3 targetScale,
                                     float time, std::function<void()> onComplete = {});
engine::Routine colorOverTimeRoutine(engine::SpriteRenderer& sprite, engine::Color targetColor,
                                     float time, std::function<void()> onComplete = {});
// A UI image or text.
engine::Routine colorOverTimeRoutine(engine::ui::Graphic& graphic, engine::Color targetColor,
                                     float time, std::function<void()> onComplete = {});
// Moves the fill amount to targetFill clamped to 0..1.
engine::Routine fillRateRoutine(engine::ui::Image& image, float targetFill, float time);
// Game time: shows the value formatted with `format` (a numeric format such as "0" or "D2"),
// then once a second the value one lower, and calls onComplete (required) when 0 or less is
// shown: from 3 it shows 3, 2, 1, 0.
engine::Routine countdownTime(engine::ui::Text& text, std::string format, int32_t countdownValue,
                              std::function<void()> onComplete);

} // namespace ExtensionMethods

namespace ColorExtentions {
// Sets only the alpha of a UI image's or text's colour.
void changeAlpha(engine::ui::Graphic& graphic, float alpha);
} // namespace ColorExtentions

namespace TextExtentions {
void SetText(engine::ui::Text& text, std::string value);
} // namespace TextExtentions

namespace TransformExtentions {
// Local scale (1, 1, 1), then local position (0, 0, 0); rotation unchanged.
void ResetTransform(engine::Transform& t);
void ResetTransform(engine::SceneObject& g);
} // namespace TransformExtentions
