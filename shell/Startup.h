#pragma once
// Pieces of the start-up scene besides the shell's persistent objects.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A hidden touch area: a pointer going down inside it (viewport units) calls onTap.
class HiddenTapArea : public engine::Behaviour {
  public:
    engine::Rect viewportArea;
    std::function<void()> onTap;
    void Update() override;
};

// The start-up scene: the persistent shell objects, the SDK's start-up object, the splash, the
// hand-over object with its two hidden tap areas and the administrator marker.
void BuildStartupScene();
