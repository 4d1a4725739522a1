/*
 * Folds raw pointer, key and text events into one InputState per frame. BeginFrame ages what the
 * last frame left, clears the one-frame edges, replays held-back events before new ones and
 * rebuilds the touch list. Apply and ApplyKey change the state or refuse an event, which then goes
 * back to the queue. MarkBeganOverUI works between two BeginFrame calls, on the state already
 * built.
 */
#include "engine/input/InputProcessor.h"

#include <algorithm>

namespace engine {
namespace {
bool IsPointer(InputEvent::Kind k) {
    return k == InputEvent::Kind::Down || k == InputEvent::Kind::Move ||
           k == InputEvent::Kind::Up || k == InputEvent::Kind::Cancel;
}
bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
} // namespace

// Can return a finger that ended this frame, since those stay listed until the next BeginFrame;
// callers have to test `ended`.
InputProcessor::Finger* InputProcessor::Find(int id) {
    for (auto& f : _fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

const InputProcessor::Finger* InputProcessor::Find(int id) const {
    for (auto& f : _fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool InputProcessor::FingerDown(int finger) const {
    const Finger* f = Find(finger);
    return f && !f->ended;
}

void InputProcessor::MarkBeganOverUI(int finger) {
    Finger* f = Find(finger);
    if (!f) return;
    // The finger's own record carries the mark into later frames; the loop below corrects the
    // copies already in this frame's touch list.
    f->touch.beganOverUI = true;
    for (Touch& t : _state.touches)
        if (t.fingerId == finger) t.beganOverUI = true;
    if (finger == _state.pointerId && (_primaryLive || _primaryEndedThisFrame))
        _state.pointerBeganOverUI = true;
}

// Changes nothing itself: the releases take effect when the caller feeds the events to BeginFrame.
std::vector<InputEvent> InputProcessor::ReleaseAllEvents() const {
    std::vector<InputEvent> out;
    for (auto& f : _fingers)
        if (!f.ended) out.push_back(InputEvent::Cancel(f.touch.fingerId));
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (_state.keyHeld[k]) out.push_back(InputEvent::KeyRelease(static_cast<Key>(k)));
    return out;
}

bool InputProcessor::Apply(const InputEvent& e) {
    Finger* f = Find(e.finger);
    switch (e.kind) {
    case InputEvent::Kind::Down: {
        if (f && !f->ended) {
            // A second down of a finger that is already down reads as a move.
            if (f->began) return false;
            f->touch.position = e.position;
            return true;
        }
        if (f && f->ended) return false; // rose this frame: the new press starts next frame
        if (Contains(_ignored, e.finger)) return true;
        // A press taken now would become primary, setting pointerDown beside pointerUp and
        // replacing pointerId. If finger 0 rises and finger 1 lands in one batch, this frame
        // reports the up of 0 and the next one the down of 1.
        if (_primaryEndedThisFrame && !_primaryLive) return false; // keep down and up apart
        bool anyLive =
            std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& g) { return !g.ended; });
        // The dropped press counts as handled, so it is not retried. Later moves find no finger
        // and are swallowed, until the up or cancel takes the id off _ignored.
        if (!_multiTouch && anyLive) {
            _ignored.push_back(e.finger);
            return true;
        }
        Finger n;
        n.touch.fingerId = e.finger;
        n.touch.position = n.touch.pressPosition = n.frameStart = e.position;
        n.touch.phase = TouchPhase::Began;
        n.began = true;
        _fingers.push_back(n);
        // The first finger to land while there is no primary takes the role. Fingers already down
        // do not inherit it: if 0 lifts while 1 stays down, the pointer stays up until another
        // press.
        if (!_primaryLive) {
            _primaryLive = true;
            _state.pointerDown = true;
            _state.pointerId = e.finger;
            _state.pointerBeganOverUI = false;
        }
        return true;
    }
    case InputEvent::Kind::Move:
        if (!f || f->ended) return true;
        if (f->began) return false; // the frame of the press reports the press position
        f->touch.position = e.position;
        return true;
    case InputEvent::Kind::Up:
    case InputEvent::Kind::Cancel: {
        auto ig = std::find(_ignored.begin(), _ignored.end(), e.finger);
        if (ig != _ignored.end()) {
            _ignored.erase(ig);
            return true;
        }
        if (!f || f->ended) return true;
        // A down and up in one batch give a frame with phase Began and then one with Ended.
        if (f->began) return false;
        if (e.hasPosition) f->touch.position = e.position;
        f->touch.phase = e.kind == InputEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        f->ended = true;
        if (_primaryLive && _state.pointerId == e.finger) {
            _primaryLive = false;
            _primaryEndedThisFrame = true;
            _state.pointerUp = true;
        }
        return true;
    }
    default:
        return true;
    }
}

// A press, release and press of one key in a single batch spread over three frames: down, up,
// down. The held test comes before the changed test, so an auto-repeat in the frame of the press
// is swallowed, not queued.
bool InputProcessor::ApplyKey(const InputEvent& e) {
    int k = static_cast<int>(e.key);
    if (k < 0 || k >= static_cast<int>(Key::Count)) return true;
    if (e.kind == InputEvent::Kind::KeyDown) {
        if (_state.keyHeld[k]) return true; // auto-repeat
        if (_keyChanged[k]) return false;
        _state.keyHeld[k] = _state.keyDown[k] = _keyChanged[k] = true;
    } else {
        if (!_state.keyHeld[k]) return true;
        if (_keyChanged[k]) return false;
        _state.keyHeld[k] = false;
        _state.keyUp[k] = _keyChanged[k] = true;
    }
    return true;
}

void InputProcessor::BeginFrame(std::vector<InputEvent> events) {
    // Fingers that ended were kept for one frame so their last phase could be seen; they must go
    // before the new events, or Apply would refuse a new press with the same id.
    std::erase_if(_fingers, [](const Finger& f) { return f.ended; });
    for (auto& f : _fingers) {
        f.began = false;
        f.frameStart = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        _state.keyDown[k] = _state.keyUp[k] = _keyChanged[k] = false;
    _state.text.clear();
    _state.pointerDown = _state.pointerUp = false;
    _primaryEndedThisFrame = false;

    std::vector<InputEvent> all(std::make_move_iterator(_deferred.begin()),
                                std::make_move_iterator(_deferred.end()));
    // Emptied before the loop, which fills it again with the events that have to wait for another
    // frame.
    _deferred.clear();
    all.insert(all.end(), std::make_move_iterator(events.begin()),
               std::make_move_iterator(events.end()));

    // Once one event of a finger or key waits, the later ones wait behind it (order kept).
    std::vector<int> blockedFingers;
    bool blockedKeys[static_cast<int>(Key::Count)] = {};
    for (auto& e : all) {
        if (IsPointer(e.kind)) {
            // The blocked test comes first, so a waiting finger's later events never reach Apply
            // and cannot overtake the earlier one.
            if (Contains(blockedFingers, e.finger) || !Apply(e)) {
                if (!Contains(blockedFingers, e.finger)) blockedFingers.push_back(e.finger);
                _deferred.push_back(std::move(e));
            }
        } else if (e.kind == InputEvent::Kind::Text) {
            // Text never waits; pieces join in order of arrival.
            _state.text += e.text;
        } else {
            int k = static_cast<int>(e.key);
            bool valid = k >= 0 && k < static_cast<int>(Key::Count);
            if (valid && (blockedKeys[k] || !ApplyKey(e))) {
                blockedKeys[k] = true;
                _deferred.push_back(std::move(e));
            }
        }
    }

    _state.touches.clear();
    for (auto& f : _fingers) {
        // Measured from the frame's start, so moves from x 10 to 14 to 20 give a delta of 10. A
        // new finger keeps Began and a zero delta; an ended one gets its delta but keeps Ended or
        // Canceled.
        if (!f.began) {
            f.touch.deltaPosition = f.touch.position - f.frameStart;
            if (!f.ended)
                f.touch.phase =
                    f.touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        _state.touches.push_back(f.touch);
        if (f.touch.fingerId == _state.pointerId && (_primaryLive || _primaryEndedThisFrame))
            _state.pointerPosition = f.touch.position;
    }
    _state.pointerHeld = _primaryLive;
}

} // namespace engine
