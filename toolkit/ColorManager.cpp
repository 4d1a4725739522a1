/*
 * Runs colour and alpha tweens as routines on the current host, and converts components or
 * hexadecimal text to colours. The static starters find the host, wrap the targets in ObjectRef
 * and start a coroutine that checks those references at each write, because a target can vanish
 * between frames. Colours read from hexadecimal text go through one shared cache, which Awake
 * empties.
 */
#include "toolkit/ColorManager.h"

#include <stdexcept>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/ColorLerp.h"
#include "toolkit/Timing.h"

namespace {

ColorManager* Host() {
    ColorManager* host = ColorManager::Instance();
    if (!host)
        engine::EngineLog::Error("ColorManager: no host in the scene; the fade does not run");
    return host;
}

void Paint(const engine::ObjectRef<engine::ui::Image>& img,
           const engine::ObjectRef<engine::ui::Text>& txt, engine::Color c) {
    if (auto* i = img.Get()) i->color = c;
    if (auto* t = txt.Get()) t->color = c;
}

engine::Routine LerpColor(engine::ObjectRef<engine::ui::Image> img,
                          engine::ObjectRef<engine::ui::Text> txt, toolkit::Curve curve,
                          bool curving, std::function<void()> callBack, engine::Color start,
                          engine::Color end, float animTime, float delay) {
    co_await engine::WaitSeconds{delay};
    Paint(img, txt, start);
    // No frames in between for a duration of 0 or less (nor a division by it).
    if (animTime > 0) {
        float t = 0;
        // With animTime 0.2 and frames of 0.1 this paints at zero, half and full progress, then
        // leaves at 0.3. The tolerance admits a frame that rounding puts just past the end.
        while (t <= animTime + toolkit::kTimeTolerance) {
            float a = t / animTime;
            if (curving && curve) a = curve(a);
            Paint(img, txt, engine::Color::Lerp(start, end, a));
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
        }
    }
    // Sets the exact end colour whatever the last frame or the curve gave, and does so before the
    // callback, which thus finds it in place.
    Paint(img, txt, end);
    if (callBack) callBack();
}

engine::Routine FadeGroup(engine::ObjectRef<engine::ui::CanvasGroup> group, float target,
                          float animTime, float delay) {
    if (delay != 0) co_await engine::WaitSeconds{delay};
    // Read after the delay, so the fade starts from the alpha the group has by then. If the group
    // is already gone, target merely stands in and the loop writes nothing.
    float from = group ? group->alpha : target;
    if (animTime > 0) {
        float t = 0;
        while (t <= animTime + toolkit::kTimeTolerance) {
            if (auto* g = group.Get()) g->alpha = from + (t / animTime) * (target - from);
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
        }
    }
    if (auto* g = group.Get()) g->alpha = target;
}

} // namespace

namespace {
struct ColorCache {
    std::unordered_map<std::string, engine::Color> colors;
};
} // namespace

std::unordered_map<std::string, engine::Color>& ColorManager::colorCache() {
    return engine::EngineState<ColorCache>().colors;
}

void ColorManager::Awake() {
    ReplaceInstance(*this);
    colorCache().clear();
}

engine::Color ColorManager::Color(int32_t R, int32_t G, int32_t B, int32_t A) {
    return {static_cast<float>(R) / 255.f, static_cast<float>(G) / 255.f,
            static_cast<float>(B) / 255.f, static_cast<float>(A) / 255.f};
}

engine::Color ColorManager::Color(int32_t R, int32_t G, int32_t B) {
    return Color(R, G, B, 255);
}

namespace {
// Reads two digits starting at `at`, the high one first: "fF" gives 15 * 16 + 15 = 255. The caller
// must ensure that at + 1 lies inside hex, as no bounds are checked here.
int32_t HexByte(std::string_view hex, size_t at) {
    int32_t v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        char c = hex[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0)
            throw std::invalid_argument("ColorManager.Color: \"" + std::string(hex) +
                                        "\" is not hexadecimal");
        v = v * 16 + d;
    }
    return v;
}
} // namespace

engine::Color ColorManager::Color(std::string_view hex) {
    std::string key(hex);
    auto& cache = colorCache();
    // The key is the text as given, so "ff8800" and "FF8800" take separate entries.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto badLength = [&] {
        return std::out_of_range("ColorManager.Color: \"" + key +
                                 "\" is not six or eight hexadecimal digits");
    };
    // Must precede HexByte, which would otherwise read past short text. The exact length is tested
    // only after six digits are read, so seven characters with a bad digit among the first six
    // give invalid_argument, not out_of_range.
    if (hex.size() < 6) throw badLength();
    int32_t r = HexByte(hex, 0), g = HexByte(hex, 2), b = HexByte(hex, 4);
    if (hex.size() != 6 && hex.size() != 8) throw badLength();
    int32_t a = hex.size() > 6 ? HexByte(hex, 6) : 255;
    engine::Color c = Color(r, g, b, a);
    cache.emplace(std::move(key), c);
    return c;
}

engine::Color ColorManager::RandomColor() {
    // Separate statements fix the order of the draws; as call arguments their order would be
    // unspecified, and a seeded run could give other colours.
    int32_t r = engine::Random::Range(0, 255);
    int32_t g = engine::Random::Range(0, 255);
    int32_t b = engine::Random::Range(0, 255);
    return Color(r, g, b, 255);
}

// Only curve and curving come from lerp; colours and times are taken from the arguments. The
// routine holds its own copies, so the lerp may be gone before the tween ends. Without a host,
// callBack never runs.
engine::RoutineHandle ColorManager::startLerp(const ColorLerp& lerp, engine::ui::Image* img,
                                              engine::ui::Text* txt, std::function<void()> callBack,
                                              engine::Color start, engine::Color end,
                                              float animTime, float delay) {
    ColorManager* host = Host();
    if (!host) return {};
    return host->StartRoutine(LerpColor(
        engine::ObjectRef<engine::ui::Image>(img), engine::ObjectRef<engine::ui::Text>(txt),
        lerp.curve, lerp.curving, std::move(callBack), start, end, animTime, delay));
}

engine::RoutineHandle ColorManager::fadeGroup(engine::ui::CanvasGroup& group, float target,
                                              float animTime, float delay) {
    ColorManager* host = Host();
    if (!host) return {};
    return host->StartRoutine(
        FadeGroup(engine::ObjectRef<engine::ui::CanvasGroup>(group), target, animTime, delay));
}
