/*
 * Flips a panel between open and closed at once and reports the end of the transition later, from
 * a timer routine. Starting either way first stops the pending timer, so a reversed transition
 * does not deliver its old completion.
 */
#include "shell/ShellPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void ShellPanel::Awake() {
    if (_sceneLoadFired) return;
    OnSceneLoad();
    _sceneLoadFired = true;
    // A panel that starts open is just marked so, without opening notifications or a timer.
    if (!panelClosed) _isOpen = true;
}

void ShellPanel::StopPanelRoutines() {
    for (auto& h : routines)
        StopRoutine(h);
    routines.clear();
}

void ShellPanel::Open() {
    if (_isOpen) return;
    StopPanelRoutines();
    _isOpen = true;
    _openingCompleted = false;
    OnStartedOpening();
    // For example, 0.35 at time scale 2 waits 0.7 game seconds.
    routines.push_back(
        StartRoutine(TransitionTimer(openingAnimTime * engine::Time::TimeScale(), true)));
}

void ShellPanel::Close() {
    if (!_isOpen) return;
    StopPanelRoutines();
    _isOpen = false;
    _openingCompleted = false;
    OnStartedClosing();
    routines.push_back(
        StartRoutine(TransitionTimer(closingAnimTime * engine::Time::TimeScale(), false)));
}

void ShellPanel::Toggle() {
    if (_isOpen)
        Close();
    else
        Open();
}

engine::Routine ShellPanel::TransitionTimer(float seconds, bool opening) {
    co_await engine::WaitSeconds{seconds};
    if (opening) {
        _openingCompleted = true;
        OnCompletedOpening();
        routines.clear();
    } else {
        OnCompletedClosing();
    }
}
