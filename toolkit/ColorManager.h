#pragma once
// Host of the colour tweens, and colours from 0-255 components or hexadecimal text (cached).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

class ColorLerp;

// The newest host is the instance (ColorManager::Instance()); its routines end with it.
class ColorManager : public engine::Behaviour, public engine::Singleton<ColorManager> {
  public:
    // Colours read from hexadecimal text; emptied when a host is created. Kept with the engine.
    static std::unordered_map<std::string, engine::Color>& colorCache();

    void Awake() override;
    // Serves again as the instance: a host that outlived the newer one that replaced it.
    void Reinstate() { ReplaceInstance(*this); }

    // Colour tween of an image and/or a text (either may be null), shaped by the lerp's curve
    // when `lerp.curving`: after `delay` (a wait even when 0), `start`, then the clamped blend
    // each frame over `animTime` seconds of game time, then `end` and the callback. A target
    // destroyed meanwhile is skipped; the callback still runs. Invalid handle without a host.
    static engine::RoutineHandle startLerp(const ColorLerp& lerp, engine::ui::Image* img,
                                           engine::ui::Text* txt, std::function<void()> callBack,
                                           engine::Color start, engine::Color end, float animTime,
                                           float delay);
    // Fades a UI group's alpha from its present value to `target`.
    static engine::RoutineHandle fadeGroup(engine::ui::CanvasGroup& group, float target,
                                           float animTime, float delay);

    // Components 0..255 to 0..1.
    static engine::Color Color(int32_t R, int32_t G, int32_t B, int32_t A);
    static engine::Color Color(int32_t R, int32_t G, int32_t B);
    // "RRGGBB" or "RRGGBBAA" in either letter case, no prefix; cached. Text that is not
    // hexadecimal throws std::invalid_argument, text shorter than six characters (or of
    // another length) std::out_of_range; nothing is cached then.
    static engine::Color Color(std::string_view hex);
    // Opaque, each of red, green and blue drawn from 0 to 254.
    static engine::Color RandomColor();
};
