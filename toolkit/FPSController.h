#pragma once
// Fixes the frame rate: vertical synchronisation off and 60 frames per second when first
// enabled.
#include "engine/core/Component.h"

class FPSController : public engine::Behaviour {
  public:
    void OnEnable() override;
    // Back to 60 frames per second (after something lowered it).
    void switchToHigh();

  private:
    bool _applied = false;
};
