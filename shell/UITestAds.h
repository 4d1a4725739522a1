#pragma once
// A hidden test panel (its first child) with buttons that ask the ad layer for each kind of ad.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

// The panel created last is the instance (UITestAds::Instance()).
class UITestAds : public engine::Behaviour, public engine::Singleton<UITestAds> {
  public:
    // Shows the test panel; nothing hides it again.
    void Toggle();

    void Awake() override;
};
