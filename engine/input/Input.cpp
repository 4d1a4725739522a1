/*
 * Answers input queries from the state of the current InputSystem, or from one shared empty state
 * when there is no system, so callers need no check of their own. S() looks the system up anew on
 * each call. Setters do nothing without a system. Key queries test the range before they index the
 * state's arrays, and the name functions convert both ways through one table.
 */
#include "engine/input/Input.h"

#include <array>
#include <cctype>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
// Static, so the references that Touches() and InputString() return stay valid after the call.
const InputState& Empty() {
    static const InputState state;
    return state;
}
const InputState& S() {
    auto* sys = InputSystem::Current();
    return sys ? sys->State() : Empty();
}
bool ValidKey(Key k) {
    return static_cast<int>(k) >= 0 && static_cast<int>(k) < static_cast<int>(Key::Count);
}
// Indexed by the enum's value: "return" sits at 5, as Key::Return does. A new key needs its name
// at the same position; a missing entry would be a null pointer that ParseKeyName compares with.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "escape",    "left",   "right", "up",  "down", "return",
    "backspace", "delete", "home",  "end", "tab",  "space"};
} // namespace

bool Input::PointerDown() {
    return S().pointerDown;
}
bool Input::PointerHeld() {
    return S().pointerHeld;
}
bool Input::PointerUp() {
    return S().pointerUp;
}
Vec2 Input::PointerPosition() {
    return S().pointerPosition;
}
int Input::PointerId() {
    return S().pointerId;
}

bool Input::PointerDownForGame() {
    return S().pointerDown && !S().pointerBeganOverUI;
}
bool Input::PointerHeldForGame() {
    return S().pointerHeld && !S().pointerBeganOverUI;
}
// The UI flag outlives the press until the next primary press resets it, so it still applies in
// the frame of the up.
bool Input::PointerUpForGame() {
    return S().pointerUp && !S().pointerBeganOverUI;
}
bool Input::PointerBeganOverUI() {
    return S().pointerBeganOverUI;
}

const std::vector<Touch>& Input::Touches() {
    return S().touches;
}
int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}
// at() throws std::out_of_range on a bad index; a negative one turns into a huge size_t and throws
// too.
const Touch& Input::GetTouch(int index) {
    return S().touches.at(static_cast<size_t>(index));
}
std::vector<Touch> Input::TouchesForGame() {
    std::vector<Touch> out;
    for (const Touch& t : S().touches)
        if (!t.beganOverUI) out.push_back(t);
    return out;
}

bool Input::MultiTouchEnabled() {
    auto* sys = InputSystem::Current();
    return sys ? sys->MultiTouchEnabled() : true;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    if (auto* sys = InputSystem::Current()) sys->SetMultiTouchEnabled(enabled);
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && S().keyDown[static_cast<int>(key)];
}
bool Input::GetKey(Key key) {
    return ValidKey(key) && S().keyHeld[static_cast<int>(key)];
}
bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && S().keyUp[static_cast<int>(key)];
}

const std::string& Input::InputString() {
    return S().text;
}
void Input::SetTextInputActive(bool active) {
    if (auto* sys = InputSystem::Current()) sys->SetTextInputActive(active);
}
bool Input::TextInputActive() {
    auto* sys = InputSystem::Current();
    return sys && sys->TextInputActive();
}

Vec2 Input::ScreenSize() {
    return Camera::ScreenSize();
}

const InputState& Input::State() {
    return S();
}

const char* KeyName(Key key) {
    return ValidKey(key) ? kKeyNames[static_cast<size_t>(key)] : "unknown";
}

// Writes `out` on a match and leaves it untouched otherwise. "Enter" becomes "enter", then
// "return", found at index 5, which is Key::Return.
bool ParseKeyName(const std::string& name, Key& out) {
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "back" || lower == "esc") lower = "escape";
    if (lower == "enter") lower = "return";
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (lower == kKeyNames[i]) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
