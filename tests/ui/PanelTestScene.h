#pragma once
// A headless engine (60 frames per second) with input and UI systems and a 720 x 1280 screen.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/UISystem.h"

namespace paneltest {

class Scene {
  public:
    Scene() {
        engine::AppInfo::Reset();
        engine::AppInfo::SetScreenSize(720, 1280);
        input = &engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.AddSystem(std::make_unique<engine::ui::UISystem>());
    }
    ~Scene() { engine::AppInfo::Reset(); }
    // Runs the creation hooks of objects built since the last call.
    void Awake() { engine.GetWorld().AwakePending(); }
    void Frames(int n) { engine.RunFrames(n); }

    engine::Engine engine{engine::EngineConfig{}};
    engine::InputSystem* input = nullptr;
};

} // namespace paneltest
