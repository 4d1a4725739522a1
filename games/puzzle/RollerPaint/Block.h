#pragma once
// A floor tile (tag "RollerBlock"). Its painted look stays hidden until the ball first touches
// it; the first touch counts it towards the win.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace RollerPaint {

inline constexpr const char* kBlockTag = "RollerBlock";

class Block : public engine::Behaviour {
  public:
    // The painted look (hidden in the template).
    engine::ObjectRef<engine::SceneObject> mesh;

    void ActivateBlock();
    bool IsCounted() const { return _isCounted; }

  private:
    engine::Routine Reveal();

    bool _isCounted = false;
};

} // namespace RollerPaint
