#pragma once
// Open and close transitions for the shell's panels: the five notifications in their order,
// with the completion notifications after the fade time (scaled by the time scale, counted in
// game time, so a transition lasts its time in real seconds).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ShellPanel : public engine::Behaviour {
  public:
    float openingAnimTime = 0.35f; // seconds
    float closingAnimTime = 0.2f;  // seconds
    bool panelClosed = true;       // starts closed

    // Nothing happens when the panel is already in the asked state.
    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const { return _isOpen; }
    // The last opening ran to its end and no closing started since.
    bool HasCompletedOpening() const { return _openingCompleted; }
    void StopPanelRoutines();

    void Awake() override;

  protected:
    virtual void OnSceneLoad() = 0;
    virtual void OnStartedOpening() = 0;
    virtual void OnCompletedOpening() = 0;
    virtual void OnStartedClosing() = 0;
    virtual void OnCompletedClosing() = 0;

    std::vector<engine::RoutineHandle> routines;

  private:
    engine::Routine TransitionTimer(float seconds, bool opening);
    bool _isOpen = false;
    bool _sceneLoadFired = false;
    bool _openingCompleted = false;
};
