#pragma once
// A hidden test panel (its first child) with buttons that ask the ad layer for each kind of ad.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

class UITestAds : public engine::Behaviour {
  public:
    static inline engine::ObjectRef<UITestAds> Instance;

    // Shows the test panel; nothing hides it again.
    void Toggle();

    void Awake() override;
};
