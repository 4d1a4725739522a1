#pragma once
// A system plugs a facility (input, UI, network, physics, drawing, services, the preference
// store) into the frame loop without the core knowing it. The engine calls systems by phase,
// in the order of the enum below, and within one phase in the order they were added; the whole
// frame, with the hooks systems run inside it, is written down in Engine.cpp.
namespace engine {

class SceneObject;

enum class SystemPhase : int {
    Input = 0,       // window events or the scripted source become this frame's input
    UI = 1,          // UI pointer events (down, up, enter, exit, drag, click)
    Network = 2,     // transfers advance; answers are handed to their requests
    Physics = 3,     // pointer areas on 2D shapes; the physics step in each fixed step
    Drawing = 4,     // cameras, renderers, canvases, screenshots
    Services = 5,    // stand-ins for the outside SDKs; queued notifications
    Persistence = 6, // the preference store commits last, after every other system wrote
};
inline constexpr int kSystemPhaseCount = 7;

const char* SystemPhaseName(SystemPhase phase);

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    virtual SystemPhase Phase() const { return SystemPhase::Services; }

    // Frame step 1: read this frame's input, deliver pointer events, pump transfers.
    virtual void OnInput() {}
    // Frame step 3, once per fixed step, after the fixed-step hooks: physics step and contacts.
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    // Frame step 7: draw the frame.
    virtual void OnDraw() {}
    // Frame step 9, after destroyed objects are removed and a pending scene load happened:
    // deliver queued notifications, commit the preference store.
    virtual void OnEndOfFrame() {}
    // An object is about to be removed (its components already got their destroy hook).
    virtual void OnObjectRemoved(SceneObject& /*object*/) {}
    // The program is closing: flush whatever must not be lost.
    virtual void OnShutdown() {}
};

} // namespace engine
