#include "shell/BackButtonController.h"

#include "engine/input/Input.h"

void BackButtonController::Awake() {
    ReplaceInstance(*this);
}

void BackButtonController::Update() {
    if (engine::Input::BackKeyUp()) backClicked();
}

void BackButtonController::backClicked() {
    // A copy: the action may set a new one.
    if (std::function<void()> action = onBackClicked) action();
}

void BackButtonController::setDefaultAction() {}
