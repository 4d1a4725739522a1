#pragma once
// The first-visit hint, drawn over the scene while its object is shown: a card saying how to
// launch, and the two screen halves with a hand pressing each in turn and the way its rocket
// pushes.
#include "engine/core/Component.h"
#include "engine/render/ScreenLayer.h"

namespace Mars {

class LaunchHint : public engine::Behaviour, public engine::ScreenLayer {
  public:
    float cardY = 990;  // card centre above the screen's bottom, pixels
    float zonesY = 560; // centre of the two hands
    int LayerOrder() const override { return 10; }
    void DrawLayer(engine::RenderBackend& backend) override;
};

} // namespace Mars
