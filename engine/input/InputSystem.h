#pragma once
// Fills each frame's input state (frame step 1) from one queue fed by two sources: SDL events
// when a window is open, and scripted input (a file or the API below) used by tests, bots and
// demos. Both go through the same rules (InputProcessor.h), so a bot's tap is a real tap.
// Scripted reachability switches (InputScript.h) are applied here too, at the input step.
//
// Desktop: the mouse's left button is a finger; while no text field has focus, the left and
// right arrow keys hold a finger at the middle of the left or right half of the screen (the
// two-rocket game). Window pixels map to screen pixels through the backend's letterbox.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/InputProcessor.h"
#include "engine/input/InputScript.h"

union SDL_Event;

namespace engine {

struct InputConfig {
    // Read SDL window events (off when headless: only scripted input then).
    bool readWindowEvents = false;
};

class InputSystem : public EngineSystem {
  public:
    explicit InputSystem(InputConfig config = {});
    ~InputSystem() override;

    // The input system of the current engine, or null.
    static InputSystem* Current();

    const InputState& State() const { return _processor.State(); }
    bool MultiTouchEnabled() const { return _processor.MultiTouch(); }
    void SetMultiTouchEnabled(bool enabled) { _processor.SetMultiTouch(enabled); }
    bool TextInputActive() const { return _textInput; }
    void SetTextInputActive(bool active);
    // The render system's screen, else the device's (AppInfo).
    Vec2 ScreenSize() const;
    // The UI system marks the presses that began over one of its elements (Touch::beganOverUI).
    void MarkBeganOverUI(int finger) { _processor.MarkBeganOverUI(finger); }
    // Frame count of the last frame whose input was read.
    int64_t LastFrameRead() const { return _lastFrame; }

    // Scripted input. `when` defaults to the next frame. Positions are screen pixels.
    void Press(int finger, Vec2 position, InputWhen when = InputWhen::Next());
    void Move(int finger, Vec2 position, InputWhen when = InputWhen::Next());
    void Release(int finger, InputWhen when = InputWhen::Next());
    void ReleaseAt(int finger, Vec2 position, InputWhen when = InputWhen::Next());
    void CancelTouch(int finger, InputWhen when = InputWhen::Next());
    // Down now, up in the following frame.
    void Tap(int finger, Vec2 position, InputWhen when = InputWhen::Next());
    void PressKey(Key key, InputWhen when = InputWhen::Next());
    void ReleaseKey(Key key, InputWhen when = InputWhen::Next());
    void TypeKey(Key key, InputWhen when = InputWhen::Next()); // down, then up a frame later
    void TypeText(std::string utf8, InputWhen when = InputWhen::Next());
    void Schedule(ScheduledInput input);
    // Adds a script's events; returns the parse error (empty on success, nothing added else).
    std::string LoadScript(const std::string& path);
    std::string AddScript(std::string_view text);
    // Scheduled events not yet due.
    size_t PendingScripted() const { return _schedule.Size(); }
    const InputSchedule& Pending() const { return _schedule; }

    // Feeds one SDL event (the window face calls this through OnInput; tests may too).
    void HandleSdlEvent(const SDL_Event& event);

    SystemPhase Phase() const override { return SystemPhase::Input; }
    void OnInput() override;
    void OnShutdown() override;

  private:
    // The frame about to run: its frame count and real time.
    void UpcomingFrame(int64_t& frame, double& realTime) const;
    void PollWindow();
    Vec2 ToScreen(Vec2 windowPixel) const;
    // Smallest finger id not in use by a window source or a live finger.
    int AllocateFinger() const;
    // A window source: the mouse, an arrow key, or an SDL finger.
    using Source = std::pair<int, int64_t>;
    void SourceDown(Source source, Vec2 screen);
    void SourceMove(Source source, Vec2 screen);
    void SourceUp(Source source, Vec2 screen, bool withPosition);
    void ReleaseWindowSources();

    InputConfig _config;
    InputProcessor _processor;
    InputSchedule _schedule;               // scripted and API events not yet due
    std::vector<InputEvent> _windowEvents; // from SDL since the last frame
    std::map<Source, int> _sources;        // window source -> finger id
    bool _textInput = false;
    bool _windowReady = false;
    int64_t _lastFrame = 0;
};

} // namespace engine
