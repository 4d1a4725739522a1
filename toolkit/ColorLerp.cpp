/*
 * Captures a target's colour at construction, then hands the settings to ColorManager::startLerp;
 * run() must set curving first, since startLerp reads it from the lerp.
 */
#include "toolkit/ColorLerp.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/ColorManager.h"

ColorLerp::ColorLerp(engine::ui::Image& image) : img(image), start(image.color), end(image.color) {}

ColorLerp::ColorLerp(engine::ui::Text& text) : txt(text), start(text.color), end(text.color) {}

engine::RoutineHandle ColorLerp::run() {
    curving = bool(curve);
    return ColorManager::startLerp(*this, img.Get(), txt.Get(), callBack, start, end, animTime,
                                   delay);
}
