#pragma once
// The first-visit hint, drawn over the scene while its object is shown: a card saying how the
// rockets work, and the two screen halves with a hand holding each in turn and the way its
// rocket pushes. It is laid out for the level on screen: nothing of it covers the lander, the
// pads or the landing marker, nor hides under the shell's menu bar.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenLayer.h"

namespace Mars {

// Where the hint's parts go, in screen pixels (origin bottom-left).
struct HintLayout {
    engine::Rect card;
    bool narrow = false;                  // the card stands in one half, its text wrapped
    std::optional<engine::Rect> zones[2]; // left and right half; none where no room is left
};

// Sizes in reference units (720 x 1280 canvas), scaled by the screen's pixels per unit.
inline constexpr engine::Vec2 kHintCardSize{600, 164};
inline constexpr engine::Vec2 kHintNarrowCardSize{330, 250};
inline constexpr engine::Vec2 kHintZoneSize{200, 244};

// Places the card and the two zones on a screen of `screen` pixels at `scale` pixels per
// reference unit, inside `room` (the screen under the menu bar), clear of every rectangle of
// `keepClear`. The card is always placed (at the top of the room when nothing is free).
HintLayout PlaceLaunchHint(engine::Vec2 screen, float scale, engine::Rect room,
                           const std::vector<engine::Rect>& keepClear);

class LaunchHint : public engine::Behaviour, public engine::ScreenLayer {
  public:
    // What the hint must leave visible: world rectangles around objects of the scene (offsets
    // from the object's position), set by the scene.
    struct Keep {
        engine::ObjectRef<engine::SceneObject> object;
        engine::Rect area;
    };
    std::vector<Keep> keepClear;

    // The layout for the camera and objects as they are now.
    HintLayout Layout() const;
    // The screen rectangles (pixels) of `keepClear` as they are now.
    std::vector<engine::Rect> KeptClear() const;

    int LayerOrder() const override { return 10; }
    void DrawLayer(engine::RenderBackend& backend) override;

  private:
    // The search is redone only when the screen or what it keeps clear moves.
    struct Placed {
        engine::Vec2 screen;
        float scale = 0;
        engine::Rect room;
        std::vector<engine::Rect> kept;
        HintLayout layout;
    };
    mutable std::optional<Placed> _placed;
};

} // namespace Mars
