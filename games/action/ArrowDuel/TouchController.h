#pragma once
// The duel's input hub: reads the primary pointer (a touch or the left mouse button) once per
// frame and tells its listeners about the press, the drag and the release, with the power of
// the drag on release.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Singleton.h"

namespace ArrowDuel {

class TouchController : public engine::Behaviour, public engine::Singleton<TouchController> {
  public:
    // Drag length for full power, as a share of the screen width in pixels.
    static float& MaxDistance();

    engine::Vec2 startPosition; // screen pixels where the pointer went down

    std::vector<std::function<void(engine::Vec2)>> onDown, onMove, onUp;
    std::vector<std::function<void(float)>> onShoot; // power in [0, 1]

    void Awake() override;
    void Update() override;

    // Screen width in pixels the power is measured against.
    static float ScreenWidth();
};

} // namespace ArrowDuel
