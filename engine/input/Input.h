#pragma once
// This frame's input: the primary pointer, the touch list, keys and typed text. Positions are
// screen pixels with the origin at the bottom-left. The state is filled once per frame, at the
// start of the frame, by the InputSystem; without one every query reads as "nothing pressed".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // now
    Vec2 deltaPosition; // since the previous frame (zero in the frame it began)
    Vec2 pressPosition; // where it began
    TouchPhase phase = TouchPhase::Began;
    // The press began on a UI element that takes hits (set by the UI system in the frame it
    // began, kept until the finger rises): the whole press belongs to the UI, not the game.
    bool beganOverUI = false;
};

// Keys the game and the widgets read. Escape is the device's back key.
enum class Key : int32_t {
    Escape = 0,
    Left,
    Right,
    Up,
    Down,
    Return,
    Backspace,
    Delete,
    Home,
    End,
    Tab,
    Space,
    Count
};

// One frame of input, built by the InputSystem.
struct InputState {
    std::vector<Touch> touches; // in the order the fingers began
    // Primary pointer: the mouse's left button or the first finger.
    bool pointerDown = false; // went down this frame
    bool pointerHeld = false; // is down (also in the frame it went down, not in the one it rose)
    bool pointerUp = false;   // went up this frame
    int pointerId = -1;       // finger id of the primary pointer, -1 when none has been seen
    Vec2 pointerPosition;     // its position (kept after release)
    bool pointerBeganOverUI = false; // its current (or last) press began over UI
    bool keyDown[static_cast<int>(Key::Count)] = {};
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    bool keyUp[static_cast<int>(Key::Count)] = {};
    std::string text; // UTF-8 typed this frame
};

class Input {
  public:
    // Primary pointer.
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static Vec2 PointerPosition();
    static int PointerId();

    // The primary pointer as a game sees it: a press that began over a UI element taking hits
    // (a menu-bar button drawn over the game) is the UI's, so for the game its down, hold and
    // up never happen. UI code keeps reading the calls above.
    static bool PointerDownForGame();
    static bool PointerHeldForGame();
    static bool PointerUpForGame();
    static bool PointerBeganOverUI();

    // Fingers down now, plus those that rose or were cancelled this frame.
    static const std::vector<Touch>& Touches();
    static int TouchCount();
    static const Touch& GetTouch(int index); // index in [0, TouchCount())
    // Touches() without the presses that began over UI.
    static std::vector<Touch> TouchesForGame();
    // With multi-touch off only one finger is tracked at a time; extra fingers are ignored.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // The back key (Escape on desktop).
    static bool BackKeyDown() { return GetKeyDown(Key::Escape); }
    static bool BackKeyHeld() { return GetKey(Key::Escape); }
    static bool BackKeyUp() { return GetKeyUp(Key::Escape); }

    // Text typed this frame (UTF-8). Typing is collected only while text input is active;
    // a focused text field turns it on.
    static const std::string& InputString();
    static void SetTextInputActive(bool active);
    static bool TextInputActive();

    // Size of the screen the positions refer to, in pixels.
    static Vec2 ScreenSize();

    // The whole state of this frame.
    static const InputState& State();
};

const char* KeyName(Key key);
// "escape", "left", ... (case-insensitive); false when unknown.
bool ParseKeyName(const std::string& name, Key& out);

} // namespace engine
