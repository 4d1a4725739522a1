#pragma once
// With bots on, accepts the initial consent screen as a player would: taps each toggle that is
// still off, then the accept button, one tap at a time through the input system.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class GDPRBot : public engine::Behaviour {
  public:
    // Frames between taps, so each tap lands before the next is decided.
    static constexpr int64_t kTapGapFrames = 12;

    void Update() override;

    // Screen pixels at the centre of a UI element.
    static engine::Vec2 ScreenCentre(const engine::SceneObject& element);

  private:
    int64_t _lastTap = -1;
};
