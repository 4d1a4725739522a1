#pragma once
// The standard headless engine (60 frames per second) on a 720 x 1280 screen.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/standard/StandardEngine.h"

namespace paneltest {

class Scene {
  public:
    // Runs the creation hooks of objects built since the last call.
    void Awake() { engine.GetWorld().AwakePending(); }
    void Frames(int n) { engine.RunFrames(n); }

  private:
    static engine::StandardEngine Make() {
        engine::StandardEngineOptions eo;
        eo.screenWidth = 720;
        eo.screenHeight = 1280;
        eo.render.drawEveryFrame = false;
        return engine::MakeStandardEngine(eo);
    }
    engine::StandardEngine _built = Make();

  public:
    engine::Engine& engine = *_built.engine;
    engine::InputSystem* input = _built.input;
};

} // namespace paneltest
