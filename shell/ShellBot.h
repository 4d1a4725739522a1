#pragma once
// The shell's own bot (with --bots): answers each two-game offer with the first option once
// the unlock panel has finished opening, by a scripted tap on the option's button.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class ShellBot : public engine::Behaviour {
  public:
    // Frames to wait before tapping again when a tap did not answer the offer.
    static constexpr int64_t kRetryFrames = 30;

    void Update() override;

    // Screen pixels at the centre of a UI element.
    static engine::Vec2 ScreenCentre(const engine::SceneObject& element);

  private:
    int64_t _tapFrame = -1;
};
