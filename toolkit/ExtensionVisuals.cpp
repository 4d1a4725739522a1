// The timed and colour helpers of ExtensionMethods that work on renderers and UI elements.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/ExtensionMethods.h"
#include "toolkit/OverTime.h"
#include "toolkit/TextFormat.h"

namespace ExtensionMethods {
namespace {

// Adapter through which toolkit::OverTime reads and writes one value. It holds an ObjectRef, not a
// plain reference, because the sprite can be destroyed while the routine waits between frames. Get
// and Set dereference it unchecked, so they may be called only after Alive has returned true.
struct SpriteColorAccess {
    engine::ObjectRef<engine::SpriteRenderer> sprite;
    bool Alive() const { return bool(sprite); }
    engine::Color Get() const { return sprite->color; }
    void Set(engine::Color c) const { sprite->color = c; }
};
struct GraphicColorAccess {
    engine::ObjectRef<engine::ui::Graphic> graphic;
    bool Alive() const { return bool(graphic); }
    engine::Color Get() const { return graphic->color; }
    void Set(engine::Color c) const { graphic->color = c; }
};

struct FillAccess {
    engine::ObjectRef<engine::ui::Image> image;
    bool Alive() const { return bool(image); }
    float Get() const { return image->fillAmount; }
    void Set(float v) const { image->fillAmount = v; }
};

// Works on the transform's local scale, so a tween changes all three axes, z included, and leaves
// the rectangle's size delta alone.
struct RectScaleAccess {
    engine::ObjectRef<engine::ui::RectTransform> rect;
    bool Alive() const { return bool(rect); }
    engine::Vec3 Get() const { return rect->GetTransform().LocalScale(); }
    void Set(engine::Vec3 v) const { rect->GetTransform().SetLocalScale(v); }
};

// Stands where the other routines pass Vec3::Lerp or Color::Lerp, so the fill amount can use the
// same OverTime call.
float LerpFloat(float a, float b, float t) {
    return engine::Lerp(a, b, t);
}

} // namespace

engine::Routine scaleOverTimeRoutine(engine::ui::RectTransform& rect, engine::Vec3 targetScale,
                                     float time, std::function<void()> onComplete) {
    return toolkit::OverTime(RectScaleAccess{&rect}, &engine::Vec3::Lerp, targetScale, time,
                             std::move(onComplete));
}

engine::Routine colorOverTimeRoutine(engine::SpriteRenderer& sprite, engine::Color targetColor,
                                     float time, std::function<void()> onComplete) {
    return toolkit::OverTime(SpriteColorAccess{&sprite}, &engine::Color::Lerp, targetColor, time,
                             std::move(onComplete));
}

engine::Routine colorOverTimeRoutine(engine::ui::Graphic& graphic, engine::Color targetColor,
                                     float time, std::function<void()> onComplete) {
    return toolkit::OverTime(GraphicColorAccess{&graphic}, &engine::Color::Lerp, targetColor, time,
                             std::move(onComplete));
}

// The target is limited before the routine is built: 1.4 fills to 1 and -0.2 empties to 0. The
// last argument is an empty callback, so nothing is reported at the end.
engine::Routine fillRateRoutine(engine::ui::Image& image, float targetFill, float time) {
    return toolkit::OverTime(FillAccess{&image}, &LerpFloat, std::clamp(targetFill, 0.f, 1.f), time,
                             {});
}

// Starting from 3 it shows 3, 2, 1 and 0 with three waits of one second, then calls onComplete. A
// start of 0 or less is shown once and completes without a wait. The format is taken by value
// because it must outlive the caller's string across the waits.
engine::Routine countdownTime(engine::ui::Text& text, std::string format, int32_t countdownValue,
                              std::function<void()> onComplete) {
    engine::ObjectRef<engine::ui::Text> target(text);
    while (true) {
        // Looked up again on each tick: once the text is gone the write is skipped, yet the count
        // goes on and onComplete still runs.
        if (auto* t = target.Get()) t->text = toolkit::FormatNumber(countdownValue, format);
        if (countdownValue <= 0) {
            onComplete();
            co_return;
        }
        co_await engine::WaitSeconds{1.f};
        --countdownValue;
    }
}

} // namespace ExtensionMethods

namespace ColorExtentions {
void changeAlpha(engine::ui::Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}
} // namespace ColorExtentions

namespace TextExtentions {
void SetText(engine::ui::Text& text, std::string value) {
    text.text = std::move(value);
}
} // namespace TextExtentions
