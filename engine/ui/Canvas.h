#pragma once
// A UI canvas: the root of a tree of UI elements, drawn over the world as one screen layer in
// sorting order (children after parents, later siblings on top). Overlay canvases place their
// elements in screen pixels (world = screen, origin bottom-left); a canvas rendered through a
// camera sits in front of that camera at `planeDistance`, scaled so that it covers its view,
// so its elements have world positions in that camera's space. A camera canvas without a
// camera behaves as an overlay.
//
// The canvas drives its own RectTransform and Transform: its rectangle is the screen divided
// by the scale factor of the CanvasScaler beside it (1 without one).
#include "engine/core/ObjectRef.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIParts.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public UIBehaviour, public ScreenLayer {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ObjectRef<Camera> worldCamera; // for ScreenSpaceCamera
    float planeDistance = 100;     // in front of the camera, world units
    int sortingOrder = 0;          // higher draws later (on top) and is hit first
    // A canvas inside another draws as part of it unless it overrides the sorting.
    bool overrideSorting = false;
    // A root that keeps out of the strip the screen reserves at its bottom (the banner): its
    // rectangle, scale and centre come from the screen above that strip.
    bool avoidReservedBottom = false;

    void Awake() override;

    // The camera used, or null for overlay placement.
    Camera* EffectiveCamera() const;
    void SetWorldCamera(Camera* camera);
    bool IsRootCanvas() const;
    // The outermost canvas above (this one when it is a root).
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    // Draws as its own layer: a root canvas, or a nested one that overrides the sorting.
    bool DrawsOwnLayer() const;
    int EffectiveSortingOrder() const;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    static Vec2 ScreenSize();
    // The part of the screen the root canvas lays itself out on (screen pixels).
    Rect ScreenArea() const;
    // Screen point to a world point on the canvas plane, and back.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // Sets the root's rectangle and pose from the screen, scaler and camera.
    void UpdateRoot();

    // Screen layer: drawn by the render system after the world.
    int LayerOrder() const override { return EffectiveSortingOrder(); }
    void DrawLayer(RenderBackend& backend) override;

    // The canvas an object belongs to (the nearest one at or above it), or null.
    static Canvas* Find(const SceneObject& obj);

  private:
    ComponentRegistry<Canvas>::Membership _membership{this};
    UIParts::Membership _part{this, UIParts::Kind::Canvas};
};

enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Sets the scale factor of the canvas beside it.
class CanvasScaler : public UIBehaviour {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720, 1280};
    // 0 matches the width, 1 the height, in between blends them (in log space).
    float matchWidthOrHeight = 0;
    // Matches whichever axis the reference fits tighter along, so all of it stays on screen
    // whatever the shape (`matchWidthOrHeight` is then unused).
    bool matchTighterAxis = false;
    float scaleFactor = 1; // ConstantPixelSize
    // Sprite pixels per canvas unit at a sprite's own pixels per unit (nine-slice borders).
    float referencePixelsPerUnit = 100;

    float ComputeScaleFactor(Vec2 screen) const;

  private:
    UIParts::Membership _part{this, UIParts::Kind::Scaler};
};

} // namespace engine::ui
