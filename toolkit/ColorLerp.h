#pragma once
// A colour tween of one UI image or text, run by the `ColorManager` host:
//
//   ColorLerp fade(backdrop);
//   fade.end = ExtensionMethods::WithAlpha(fade.start, 0.5f);
//   fade.animTime = 0.15f;
//   fade.run();
//
// The lerp is a plain value: run() hands its settings to the host's routine.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "toolkit/Curve.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class ColorLerp {
  public:
    // Start and end are the target's present colour.
    explicit ColorLerp(engine::ui::Image& image);
    explicit ColorLerp(engine::ui::Text& text);

    engine::ObjectRef<engine::ui::Image> img;
    engine::ObjectRef<engine::ui::Text> txt;
    engine::Color start, end;
    float animTime = 0; // seconds of game time
    float delay = 0;    // seconds; the tween starts no earlier than the next frame
    toolkit::Curve curve;
    bool curving = false; // set by run(): whether `curve` is applied
    std::function<void()> callBack;

    // Starts the tween on the ColorManager host; invalid handle without one.
    engine::RoutineHandle run();
    static float linear(float par) { return par; }
};
