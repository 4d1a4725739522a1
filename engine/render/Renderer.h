#pragma once
// Base of the world renderers. Every active camera draws the renderers it sees in sorting
// order: sorting layer, then order in layer, then depth (farther from the camera first), then
// creation order.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

class Camera;
class RenderBackend;

// World-space box, for sizes and culling.
struct Bounds {
    Vec3 center;
    Vec3 size;
    Vec3 Min() const { return center - size * 0.5f; }
    Vec3 Max() const { return center + size * 0.5f; }
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }
    void Encapsulate(Vec3 p);
};

class Transform;

// The screen image of a transform's local axes: local (x, y, z) lands at
// origin + x * axisX + y * axisY + z * axisZ (screen pixels).
struct ScreenFrame {
    Vec2 origin, axisX, axisY, axisZ;
    Vec2 At(float x, float y) const { return origin + axisX * x + axisY * y; }
    Vec2 At(Vec3 p) const { return origin + axisX * p.x + axisY * p.y + axisZ * p.z; }
};

// What a renderer needs to draw for one camera.
class RenderContext {
  public:
    RenderContext(RenderBackend& backend, const Camera& camera);

    RenderBackend& Backend() const { return _backend; }
    const Camera& GetCamera() const { return _camera; }
    // World point to screen pixels (origin bottom-left); z is the distance along forward.
    Vec3 Project(Vec3 world) const;
    Vec2 ToScreen(Vec3 world) const {
        Vec3 p = Project(world);
        return {p.x, p.y};
    }
    float PixelsPerUnit() const { return _ppu; }
    ScreenFrame Frame(const Transform& transform) const;

  private:
    RenderBackend& _backend;
    const Camera& _camera;
    Vec3 _position, _right, _up, _forward;
    Vec2 _half;
    float _ppu;
};

class Renderer : public Component {
  public:
    // Sorting: layer first (lower draws first), then order in layer.
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Draws for one camera.
    virtual void Draw(const RenderContext& context) = 0;
    // World bounds of what this renderer draws.
    virtual Bounds WorldBounds() const = 0;
    // Called once per frame before any camera draws (simulation of trails and particles).
    virtual void PrepareFrame(float /*deltaTime*/) {}

    // Whether the renderer draws at all (enabled, active, visible).
    bool IsVisible() const { return IsActiveAndEnabled(); }

  private:
    ComponentRegistry<Renderer>::Membership _membership{this};
};

} // namespace engine
