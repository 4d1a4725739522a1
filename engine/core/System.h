#pragma once
// A system plugs a facility (input, physics, drawing, the preference store, HTTP) into the
// frame loop without the core knowing it. Hooks run in the order systems were added.
namespace engine {

class SceneObject;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    // Step 1: read window events or the scripted source into this frame's input state.
    virtual void OnInput() {}
    // Step 3, once per fixed step, after the fixed-step hooks: physics step and contacts.
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    // Step 7: draw the frame.
    virtual void OnDraw() {}
    // Step 9, after destroyed objects are removed and a pending scene load happened:
    // commit the preference store, pump network transfers.
    virtual void OnEndOfFrame() {}
    // An object is about to be removed (its components already got their destroy hook).
    virtual void OnObjectRemoved(SceneObject& /*object*/) {}
    // The program is closing: flush whatever must not be lost.
    virtual void OnShutdown() {}
};

} // namespace engine
