#pragma once
// Turns the raw events that arrived since the last frame into one frame of InputState.
// Rules that keep every edge visible to the game:
//  - a finger (or key) changes between up and down at most once per frame: an up that
//    arrives in the frame its down was seen waits for the next frame, and so does every
//    later event of that finger; a quick tap is therefore never lost;
//  - moves within a frame coalesce; the touch reports the last position and the sum of them;
//  - with multi-touch off, a finger that goes down while another is tracked is ignored
//    until it rises.
#include <deque>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text };
    Kind kind = Kind::Down;
    int finger = 0; // pointer kinds
    Vec2 position;  // Down, Move; Up when hasPosition
    bool hasPosition = true;
    Key key = Key::Escape; // key kinds
    std::string text;      // Text

    static InputEvent Down(int finger, Vec2 p) { return {Kind::Down, finger, p, true, {}, {}}; }
    static InputEvent Move(int finger, Vec2 p) { return {Kind::Move, finger, p, true, {}, {}}; }
    static InputEvent Up(int finger) { return {Kind::Up, finger, {}, false, {}, {}}; }
    static InputEvent Up(int finger, Vec2 p) { return {Kind::Up, finger, p, true, {}, {}}; }
    static InputEvent Cancel(int finger) { return {Kind::Cancel, finger, {}, false, {}, {}}; }
    static InputEvent KeyPress(Key k) { return {Kind::KeyDown, 0, {}, false, k, {}}; }
    static InputEvent KeyRelease(Key k) { return {Kind::KeyUp, 0, {}, false, k, {}}; }
    static InputEvent Typed(std::string t) { return {Kind::Text, 0, {}, false, {}, std::move(t)}; }
};

class InputProcessor {
  public:
    // Builds the next frame from the events held back last frame followed by `events`.
    void BeginFrame(std::vector<InputEvent> events);

    const InputState& State() const { return _state; }
    InputState& MutableState() { return _state; }
    bool MultiTouch() const { return _multiTouch; }
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }
    // Events waiting for the next frame.
    size_t HeldBack() const { return _deferred.size(); }
    // Live fingers (not yet risen).
    bool FingerDown(int finger) const;
    // The press of this finger began over UI (see Touch::beganOverUI); marks it in this
    // frame's state and for the rest of the press. Unknown fingers are ignored.
    void MarkBeganOverUI(int finger);
    // Cancels every finger and releases every key (the window lost focus).
    std::vector<InputEvent> ReleaseAllEvents() const;

  private:
    struct Finger {
        Touch touch;
        Vec2 frameStart;
        bool began = false; // this frame
        bool ended = false; // this frame (removed next frame)
    };
    Finger* Find(int id);
    const Finger* Find(int id) const;
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);

    InputState _state;
    std::vector<Finger> _fingers; // in the order they began
    std::vector<int> _ignored;    // fingers dropped while multi-touch was off
    std::deque<InputEvent> _deferred;
    bool _keyChanged[static_cast<int>(Key::Count)] = {};
    bool _primaryLive = false;
    bool _primaryEndedThisFrame = false;
    bool _multiTouch = true;
};

} // namespace engine
