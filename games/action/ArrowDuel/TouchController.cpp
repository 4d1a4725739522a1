#include "games/action/ArrowDuel/TouchController.h"

#include "engine/input/Input.h"
#include "games/action/ArrowDuel/Ballistics.h"

namespace ArrowDuel {
namespace {

// Listeners may subscribe while being called: walk a copy.
template <class T> void Call(const std::vector<std::function<void(T)>>& listeners, T value) {
    auto copy = listeners;
    for (auto& fn : copy)
        if (fn) fn(value);
}

} // namespace

void TouchController::Awake() {
    Instance = engine::ObjectRef<TouchController>(this);
}

float TouchController::ScreenWidth() {
    return engine::Input::ScreenSize().x;
}

void TouchController::Update() {
    using engine::Input;
    const engine::Vec2 pos = Input::PointerPosition();
    if (Input::PointerDownForGame()) {
        startPosition = pos;
        Call(onDown, pos);
    }
    if (Input::PointerHeldForGame()) Call(onMove, pos);
    if (Input::PointerUpForGame()) {
        const float power = ShotPower(startPosition, pos, ScreenWidth(), MaxDistance);
        Call(onUp, pos);
        Call(onShoot, power);
    }
}

} // namespace ArrowDuel
