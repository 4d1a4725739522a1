#pragma once
// Pieces of the start-up scene besides the shell's persistent objects.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenLayer.h"

// A hidden touch area: a pointer going down inside it (viewport units) calls onTap.
class HiddenTapArea : public engine::Behaviour {
  public:
    engine::Rect viewportArea;
    std::function<void()> onTap;
    void Update() override;
};

// Splash with the product name and a bar that fills over the hand-over wait.
class StartupSplash : public engine::Behaviour, public engine::ScreenLayer {
  public:
    float fillSeconds = 5;
    void Start() override;
    int LayerOrder() const override { return 0; }
    void DrawLayer(engine::RenderBackend& backend) override;
    // Share of the wait that has passed, 0..1.
    float Progress() const;

  private:
    double _startTime = 0;
};

// Stands in for the SDK's start-up object until it is built: starts the analytics service,
// whose readiness starts remote configuration.
class SdkStartup : public engine::Behaviour {
  public:
    void Awake() override;
    void Start() override;
};

// The shell's own bot (with --bots): answers each two-game offer with the first option once
// the unlock panel has finished opening.
class ShellBot : public engine::Behaviour {
  public:
    void Update() override;
};

// The start-up scene: the persistent shell objects, the SDK start-up, the splash, the
// hand-over object with its two hidden tap areas and the administrator marker.
void BuildStartupScene();
