/*
 * Turns the pointer's state in each frame into press, move, release and shoot calls for subscribed
 * listeners. The press point is kept until release, when the drag from it becomes the shot's
 * power.
 */
#include "games/action/ArrowDuel/TouchController.h"

#include "engine/core/EngineState.h"
#include "engine/input/Input.h"
#include "games/action/ArrowDuel/Ballistics.h"
#include "games/common/GamePointer.h"

namespace ArrowDuel {
namespace {

// Listeners may subscribe while being called: walk a copy.
template <class T> void Call(const std::vector<std::function<void(T)>>& listeners, T value) {
    // A listener added during the walk is first called at the next event.
    auto copy = listeners;
    for (auto& fn : copy)
        if (fn) fn(value);
}

struct Tuning {
    float maxDistance = 0.2f;
};

} // namespace

float& TouchController::MaxDistance() {
    return engine::EngineState<Tuning>().maxDistance;
}

void TouchController::Awake() {
    if (!ClaimInstance(*this, false)) return;
}

float TouchController::ScreenWidth() {
    return engine::Input::ScreenSize().x;
}

void TouchController::Update() {
    using games::GamePointer;
    const engine::Vec2 pos = GamePointer::Position();
    if (GamePointer::Down()) {
        startPosition = pos;
        Call(onDown, pos);
    }
    if (GamePointer::Held()) Call(onMove, pos);
    if (GamePointer::Up()) {
        // With the default share of 0.2, a screen 720 pixels wide needs a drag of 144 pixels for
        // full power.
        const float power = ShotPower(startPosition, pos, ScreenWidth(), MaxDistance());
        Call(onUp, pos);
        Call(onShoot, power);
    }
}

} // namespace ArrowDuel
