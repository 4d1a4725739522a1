#include "games/common/GamePointer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace games {
namespace {

using engine::Input;
using engine::Touch;

// Who owns each finger's current press, as decided when it was first looked at.
struct PressOwners {
    struct Press {
        int finger = 0;
        int64_t beganFrame = -1; // -1 when the press was first seen after its first frame
        engine::Vec2 at;         // where it began
        bool shell = false;
    };
    std::vector<Press> presses;
};

// The topmost UI element under the point belongs to an object kept across scene loads: the
// shell's. A press marked as the UI's with nothing under it any more stays the UI's.
bool ShellOwnsPoint(engine::Vec2 screen) {
    engine::ui::UIHit hit = engine::ui::UISystem::Raycast(screen);
    if (!hit.graphic) return true;
    const engine::SceneObject* root = &hit.graphic->Owner();
    while (root->Parent())
        root = root->Parent();
    return root->Persistent();
}

bool PrimaryIsShells() {
    const engine::InputState& state = Input::State();
    if (!state.pointerBeganOverUI) return false;
    for (const Touch& t : Input::Touches())
        if (t.fingerId == state.pointerId) return GamePointer::OnShellOverlay(t);
    return true;
}

} // namespace

bool GamePointer::OnShellOverlay(const Touch& touch) {
    if (!touch.beganOverUI) return false;
    auto& presses = engine::EngineState<PressOwners>().presses;
    const int64_t frame = engine::Time::FrameCount();
    const bool beganNow = touch.phase == engine::TouchPhase::Began;
    auto it = std::find_if(presses.begin(), presses.end(),
                           [&](const PressOwners::Press& p) { return p.finger == touch.fingerId; });
    if (it != presses.end()) {
        const bool same = beganNow ? it->beganFrame == frame : it->at == touch.pressPosition;
        if (same) return it->shell;
    } else {
        it = presses.insert(presses.end(), PressOwners::Press{});
    }
    *it = {touch.fingerId, beganNow ? frame : -1, touch.pressPosition,
           ShellOwnsPoint(touch.pressPosition)};
    return it->shell;
}

bool GamePointer::Down() {
    return Input::PointerDown() && !PrimaryIsShells();
}

bool GamePointer::Held() {
    return Input::PointerHeld() && !PrimaryIsShells();
}

bool GamePointer::Up() {
    return Input::PointerUp() && !PrimaryIsShells();
}

engine::Vec2 GamePointer::Position() {
    return Input::PointerPosition();
}

std::vector<Touch> GamePointer::Touches() {
    std::vector<Touch> out;
    for (const Touch& t : Input::Touches())
        if (!OnShellOverlay(t)) out.push_back(t);
    return out;
}

} // namespace games
