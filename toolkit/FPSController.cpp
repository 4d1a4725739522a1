/*
 * Applies its settings once per component, so enabling it again leaves a frame rate changed
 * meanwhile alone.
 */
#include "toolkit/FPSController.h"

#include "engine/core/Time.h"

void FPSController::OnEnable() {
    if (_applied) return;
    _applied = true;
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
}

void FPSController::switchToHigh() {
    engine::Application::SetTargetFrameRate(60);
}
