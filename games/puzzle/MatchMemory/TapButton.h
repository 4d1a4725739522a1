#pragma once
// The tap binding of a world object: a press and a release of the primary pointer both on the
// object's rectangle (its size times its world scale, centred on it) is a click. Cards use it
// as their button.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace MatchMemory {

class TapButton : public engine::Behaviour {
  public:
    engine::Vec2 size{1, 1}; // world units at scale 1
    std::vector<std::function<void()>> onClick;

    void Update() override;
    // The screen point (pixels, origin bottom-left) lies on the rectangle, as the main camera
    // sees it. A squeezed object (zero width) covers nothing.
    bool Contains(engine::Vec2 screen) const;

  private:
    bool _pressed = false;
};

} // namespace MatchMemory
