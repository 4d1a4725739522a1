/*
 * Gathers each frame's input into one list for the processor. SDL events become finger, key and
 * text events in _windowEvents, while scripted and API input waits in _schedule until due. OnInput
 * joins the two, window events first, and starts the processor's frame with them, so calls such as
 * Press show no earlier than the next OnInput. _sources ties each held mouse button, arrow key or
 * SDL finger to the finger id it was given, so later moves and the release reach the same finger.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// First half of a Source key. It keeps the mouse (kMouse, 0) apart from an SDL finger whose own id
// is 0.
enum SourceKind { kMouse = 0, kLeftArrow = 1, kRightArrow = 2, kFinger = 3 };

// On false, out is left unset and must not be read. Several SDL keys can share one Key, such as
// Return and keypad Enter.
bool MapKey(SDL_Keycode code, Key& out) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        out = Key::Escape;
        return true;
    case SDLK_LEFT:
        out = Key::Left;
        return true;
    case SDLK_RIGHT:
        out = Key::Right;
        return true;
    case SDLK_UP:
        out = Key::Up;
        return true;
    case SDLK_DOWN:
        out = Key::Down;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        out = Key::Return;
        return true;
    case SDLK_BACKSPACE:
        out = Key::Backspace;
        return true;
    case SDLK_DELETE:
        out = Key::Delete;
        return true;
    case SDLK_HOME:
        out = Key::Home;
        return true;
    case SDLK_END:
        out = Key::End;
        return true;
    case SDLK_TAB:
        out = Key::Tab;
        return true;
    case SDLK_SPACE:
        out = Key::Space;
        return true;
    default:
        return false;
    }
}
} // namespace

InputSystem::InputSystem(InputConfig config) : _config(config) {}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

// Before SDL video is up only the flag is stored; PollWindow reads it once the window exists.
void InputSystem::SetTextInputActive(bool active) {
    if (active == _textInput) return;
    _textInput = active;
    if (_config.readWindowEvents && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

Vec2 InputSystem::ScreenSize() const {
    return Camera::ScreenSize();
}

Vec2 InputSystem::ToScreen(Vec2 windowPixel) const {
    if (auto* rs = RenderSystem::Current()) return rs->Backend().WindowToScreen(windowPixel);
    // SDL counts y down from the top, the screen up from the bottom: at height 600, window y 100
    // becomes 500.
    return {windowPixel.x, ScreenSize().y - windowPixel.y};
}

void InputSystem::Press(int finger, Vec2 position, InputWhen when) {
    Schedule({when, InputEvent::Down(finger, position)});
}
void InputSystem::Move(int finger, Vec2 position, InputWhen when) {
    Schedule({when, InputEvent::Move(finger, position)});
}
void InputSystem::Release(int finger, InputWhen when) {
    Schedule({when, InputEvent::Up(finger)});
}
void InputSystem::ReleaseAt(int finger, Vec2 position, InputWhen when) {
    Schedule({when, InputEvent::Up(finger, position)});
}
void InputSystem::CancelTouch(int finger, InputWhen when) {
    Schedule({when, InputEvent::Cancel(finger)});
}
void InputSystem::Tap(int finger, Vec2 position, InputWhen when) {
    Press(finger, position, when);
    Release(finger, when); // held back one frame by the processor
}
void InputSystem::PressKey(Key key, InputWhen when) {
    Schedule({when, InputEvent::KeyPress(key)});
}
void InputSystem::ReleaseKey(Key key, InputWhen when) {
    Schedule({when, InputEvent::KeyRelease(key)});
}
// Both edges come due together in the order added, so the press must be scheduled first; the
// processor holds the release back a frame.
void InputSystem::TypeKey(Key key, InputWhen when) {
    PressKey(key, when);
    ReleaseKey(key, when);
}
void InputSystem::TypeText(std::string utf8, InputWhen when) {
    Schedule({when, InputEvent::Typed(std::move(utf8))});
}
void InputSystem::Schedule(ScheduledInput input) {
    _schedule.Add(std::move(input));
}

std::string InputSystem::AddScript(std::string_view text) {
    InputScript script = ParseInputScript(text);
    // The whole text is parsed before anything is added, so one bad line leaves the schedule
    // untouched.
    if (!script.error.empty()) return script.error;
    for (auto& e : script.events)
        _schedule.Add(std::move(e));
    return {};
}

std::string InputSystem::LoadScript(const std::string& path) {
    InputScript script = LoadInputScript(path);
    if (!script.error.empty()) return script.error;
    for (auto& e : script.events)
        _schedule.Add(std::move(e));
    // The loop moved out of the elements, not the vector, so size() still gives the number loaded.
    EngineLog::Info("input script '" + path + "': " + std::to_string(script.events.size()) +
                    " events");
    return {};
}

// Input runs before the clock advances, hence the + 1. Headless with frameCount 29 and frameTime
// 0.02 gives frame 30 at 0.6 s. Without an engine, frames count on from the last one read and time
// stays 0.
void InputSystem::UpcomingFrame(int64_t& frame, double& realTime) const {
    if (!Engine::HasCurrent()) {
        frame = _lastFrame + 1;
        realTime = 0;
        return;
    }
    Engine& e = Engine::Current();
    frame = e.GetClock().frameCount + 1;
    // Headless clocks count whole ticks (the same product the engine computes next).
    realTime = e.Config().headless ? static_cast<double>(frame) * e.Config().frameTime
                                   : e.GetClock().realTime;
}

// Both places must be checked: a source pressed during this poll is only in _sources, while one
// just lifted, or a scripted finger, may be down only in the processor. If the mouse held finger 0
// since an earlier frame and lifts in this poll, a new touch gets 1.
int InputSystem::AllocateFinger() const {
    for (int id = 0;; ++id) {
        bool used = _processor.FingerDown(id);
        for (auto& [src, f] : _sources)
            used = used || f == id;
        if (!used) return id;
    }
}

void InputSystem::SourceDown(Source source, Vec2 screen) {
    // A second down from a held source is ignored; another finger would overwrite the id and leave
    // the first one down.
    if (_sources.count(source)) return;
    int finger = AllocateFinger();
    _sources[source] = finger;
    _windowEvents.push_back(InputEvent::Down(finger, screen));
}

// A move from a source that is not held is dropped, such as the mouse passing over with no button
// pressed.
void InputSystem::SourceMove(Source source, Vec2 screen) {
    auto it = _sources.find(source);
    if (it != _sources.end()) _windowEvents.push_back(InputEvent::Move(it->second, screen));
}

// An unknown source is ignored, so a button let go after focus loss already cancelled its finger
// queues nothing.
void InputSystem::SourceUp(Source source, Vec2 screen, bool withPosition) {
    auto it = _sources.find(source);
    if (it == _sources.end()) return;
    _windowEvents.push_back(withPosition ? InputEvent::Up(it->second, screen)
                                         : InputEvent::Up(it->second));
    _sources.erase(it);
}

// After focus loss the matching releases may never arrive, so fingers are cancelled and keys let
// go here. Keys come from the processor's state, which does not tell who pressed them, so a key
// held by a script is released too.
void InputSystem::ReleaseWindowSources() {
    for (auto& [src, finger] : _sources)
        _windowEvents.push_back(InputEvent::Cancel(finger));
    _sources.clear();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (_processor.State().keyHeld[k])
            _windowEvents.push_back(InputEvent::KeyRelease(static_cast<Key>(k)));
}

// Finger, key and text events are only queued for the next OnInput; quit and pause act at once.
void InputSystem::HandleSdlEvent(const SDL_Event& ev) {
    Vec2 screen = ScreenSize();
    switch (ev.type) {
    case SDL_QUIT:
        if (Engine::HasCurrent()) Engine::Current().RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (Engine::HasCurrent()) Engine::Current().GetWorld().BroadcastPause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (Engine::HasCurrent()) Engine::Current().GetWorld().BroadcastPause(false);
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseWindowSources();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them are dropped.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        if (ev.type == SDL_MOUSEBUTTONDOWN)
            SourceDown({kMouse, 0}, ToScreen({float(ev.button.x), float(ev.button.y)}));
        else
            SourceUp({kMouse, 0}, ToScreen({float(ev.button.x), float(ev.button.y)}), true);
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        SourceMove({kMouse, 0}, ToScreen({float(ev.motion.x), float(ev.motion.y)}));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse of the mouse copies above: touches SDL makes from the mouse are dropped, or
        // one click would put two fingers down.
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        Vec2 window = Vec2{0, 0};
        if (auto* rs = RenderSystem::Current())
            window = rs->Backend().WindowSize();
        else
            window = screen;
        // SDL reports touches as fractions of the window: 0.25, 0.25 in an 800 by 600 window is
        // pixel 200, 150 from the top left.
        Vec2 p = ToScreen({ev.tfinger.x * window.x, ev.tfinger.y * window.y});
        Source src{kFinger, static_cast<int64_t>(ev.tfinger.fingerId)};
        if (ev.type == SDL_FINGERDOWN)
            SourceDown(src, p);
        else if (ev.type == SDL_FINGERMOTION)
            SourceMove(src, p);
        else
            SourceUp(src, p, true);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key gives a single press.
        if (ev.key.repeat) break;
        Key key;
        if (!MapKey(ev.key.keysym.sym, key)) break;
        bool down = ev.type == SDL_KEYDOWN;
        _windowEvents.push_back(down ? InputEvent::KeyPress(key) : InputEvent::KeyRelease(key));
        // The arrow keys hold a simulated finger on their half of the screen, except while
        // a text field takes them for its caret.
        if (key == Key::Left || key == Key::Right) {
            Source src{key == Key::Left ? kLeftArrow : kRightArrow, 0};
            // On an 800 by 600 screen, left holds (200, 300) and right (600, 300).
            Vec2 at{screen.x * (key == Key::Left ? 0.25f : 0.75f), screen.y * 0.5f};
            // The release is passed on even while typing: a field may have gained focus with the
            // arrow held, and its finger must still rise. If no finger was down, SourceUp does
            // nothing.
            if (down && !_textInput)
                SourceDown(src, at);
            else if (!down)
                SourceUp(src, at, false);
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (_textInput) _windowEvents.push_back(InputEvent::Typed(ev.text.text));
        break;
    default:
        break;
    }
}

void InputSystem::PollWindow() {
    // Checked every frame, as video may start after this system does.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!_windowReady) {
        // SDL starts with typing on; it stays off until a text field asks for it.
        _windowReady = true;
        if (!_textInput) SDL_StopTextInput();
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        HandleSdlEvent(ev);
}

void InputSystem::OnInput() {
    int64_t frame;
    double realTime;
    UpcomingFrame(frame, realTime);
    if (_config.readWindowEvents) PollWindow();
    std::vector<InputEvent> events = std::move(_windowEvents);
    // A moved-from vector has no guaranteed content; clearing it keeps old events out of the next
    // frame.
    _windowEvents.clear();
    for (auto& s : _schedule.TakeDue(frame, realTime)) {
        // A reachability switch takes effect here and its event member is not used.
        if (s.reachability)
            AppInfo::SetReachability(*s.reachability);
        else
            events.push_back(std::move(s.event));
    }
    _processor.BeginFrame(std::move(events));
    // UpcomingFrame counts on from this when there is no engine.
    _lastFrame = frame;
}

void InputSystem::OnShutdown() {
    // Going through the setter also stops SDL's text input, provided window events are read and
    // video is still up.
    if (_textInput) SetTextInputActive(false);
}

} // namespace engine
