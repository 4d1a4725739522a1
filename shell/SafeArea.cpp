/*
 * Enlarges the scaler's reference resolution along one axis, so that the original layout size
 * falls on the safe area instead of the whole screen, then anchors this object's rectangle to that
 * area. The enlarged value is written back to the scaler, so a second run on the same scaler would
 * enlarge it again.
 */
#include "shell/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

engine::Rect SafeArea::getArea() {
    return engine::ui::ScreenSafeArea();
}

void SafeArea::Awake() {
    const engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) {
        engine::EngineLog::Warning("safe area: no screen size; the layout is left as it is");
        return;
    }
    screenRatio = screen.x / screen.y;
    if (!canvasScaler)
        if (engine::SceneObject* parent = Owner().Parent())
            canvasScaler = engine::ObjectRef<engine::ui::CanvasScaler>(
                parent->GetComponent<engine::ui::CanvasScaler>());
    engine::ui::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) {
        engine::EngineLog::Warning("safe area: no canvas scaler beside it or above it");
        return;
    }
    referenceResolution = scaler->referenceResolution;
    referenceRatio = referenceResolution.x / referenceResolution.y;
    area = getArea();
    areaRatio = area.width / area.height;

    if (referenceRatio <= areaRatio) {
        // The safe area is relatively wider than the reference: the height decides.
        safeAreaScale = screen.y / area.height;
        referenceResolution.y *= safeAreaScale;
        scaler->referenceResolution = referenceResolution;
        scaler->matchWidthOrHeight = 1;
        fit = Fit::Height;
        scale = screen.y / referenceResolution.y;
    } else {
        // The area is relatively narrower, so the width decides.
        safeAreaScale = screen.x / area.width;
        referenceResolution.x *= safeAreaScale;
        scaler->referenceResolution = referenceResolution;
        scaler->matchWidthOrHeight = 0;
        fit = Fit::Width;
        scale = screen.x / referenceResolution.x;
    }

    const engine::ui::AnchorBox box = engine::ui::SafeAreaAnchors(area, screen);
    engine::ui::RectTransform& rt = engine::ui::RectTransform::Of(Owner());
    rt.SetAnchors(box.min, box.max);
    // Zero offsets put the edges exactly on the anchors.
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}
