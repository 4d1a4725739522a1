#pragma once
// Routes the device's back key (Escape on desktop) to whatever asked for it: popups set the
// action when they open.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

// The controller created last is the instance (BackButtonController::Instance()).
class BackButtonController : public engine::Behaviour,
                             public engine::Singleton<BackButtonController> {
  public:
    std::function<void()> onBackClicked;

    // The on-screen back button: the same as the key.
    void backClicked();
    // Popups call it when they close; the default action does nothing.
    void setDefaultAction();

    void Awake() override;
    void Update() override;
};
