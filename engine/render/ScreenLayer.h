#pragma once
// Something drawn over the world after every camera, in screen pixels: UI canvases, overlays.
// A component that also derives from ScreenLayer is drawn by the render system each frame
// while it is active and enabled; other code registers a callback with the render system.
#include "engine/render/ComponentRegistry.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    // Layers draw in increasing order (ties: creation order).
    virtual int LayerOrder() const = 0;
    virtual void DrawLayer(RenderBackend& backend) = 0;

  private:
    ComponentRegistry<ScreenLayer>::Membership _layerMembership{this};
};

} // namespace engine
