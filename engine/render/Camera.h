#pragma once
// Orthographic camera. Its full transform is used, so a camera turned to look down on the x-z
// plane works like a side view. Screen points are pixels with the origin at the bottom-left;
// viewport points run 0..1 over the screen; the z of a screen or viewport point is the
// distance in front of the camera along its forward axis.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

class Camera : public Component {
  public:
    // Half the visible height in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::RGBA8(49, 77, 121);
    // Cameras draw in increasing depth; the lowest clears the screen with its background.
    float depth = 0;
    // Clears to the background before drawing (otherwise draws over earlier cameras).
    bool clearBackground = true;
    // Object layers this camera draws (bit n = layer n).
    uint32_t cullingMask = 0xffffffffu;

    // The enabled camera tagged "MainCamera" (the first one found), else the enabled camera
    // with the lowest depth; null when there is none.
    static Camera* Main();
    // Every enabled camera, by depth (then creation order).
    static std::vector<Camera*> AllByDepth();

    // Screen size in pixels (the render system's, else the device's).
    static Vec2 ScreenSize();
    float Aspect() const; // width / height

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // The visible world rectangle in the camera's own plane (x right, y up), centred on 0.
    Vec2 VisibleSize() const;

  private:
    ComponentRegistry<Camera>::Membership _membership{this};
};

} // namespace engine
