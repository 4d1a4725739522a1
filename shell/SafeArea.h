#pragma once
// Fits a UI rectangle to the screen's safe area (the part no notch or rounded corner covers)
// and changes the canvas scaling so the 720 x 1280 reference layout fills that area. Computed
// once, at creation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Canvas.h"

class SafeArea : public engine::Behaviour {
  public:
    enum class Fit : int32_t { Width = 0, Height = 1 };

    float areaRatio = 0;      // width / height of the safe area
    float screenRatio = 0;    // width / height of the screen
    float referenceRatio = 0; // width / height of the reference resolution
    float scale = 0;          // screen pixels per reference unit along the fitted axis
    // The canvas's scaler; the parent's when not set.
    engine::ObjectRef<engine::ui::CanvasScaler> canvasScaler;
    Fit fit = Fit::Width;
    float safeAreaScale = 1; // screen size / safe-area size along the fitted axis
    engine::Vec2 referenceResolution;
    engine::Rect area; // pixels, origin bottom-left

    static engine::Rect getArea();

    void Awake() override;
};
