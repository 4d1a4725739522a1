#include "games/action/Bend/BendBot.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "games/action/Bend/LevelGenerator.h"
#include "games/action/Bend/Snake.h"
#include "games/action/Bend/Terrain.h"

namespace Bend {

std::optional<float> BendBot::TargetLength() {
    const std::vector<engine::Vec3>& points = LevelGenerator::Points();
    if (points.size() < 3) return std::nullopt;
    const FinishSpan window = FinishWindow(points);
    if (!(window.Width() > 0)) return std::nullopt;
    // Every segment before the last stretch is laid whole, then the rest runs along it.
    float before = 0;
    for (size_t k = 0; k + 2 < points.size(); ++k)
        before += (points[k + 1] - points[k]).Length();
    const float middle = 0.5f * (window.from + window.to);
    return before + (middle - points[points.size() - 2].x);
}

void BendBot::LateUpdate() {
    Snake* snake = Snake::Instance();
    auto* input = engine::InputSystem::Current();
    if (!snake || !input || snake->Won()) return;
    const engine::Vec2 finger = engine::Input::ScreenSize() * 0.5f;
    if (snake->IsAnimating()) {
        _waited = 0;
        return;
    }
    if (!_holding) {
        _waited += engine::Time::DeltaTime();
        if (_waited < startPause) return;
        input->Press(0, finger);
        _holding = true;
        _heldFrames = 0;
        ++_presses;
        return;
    }
    // A press the game never saw (the shell's overlay had it): let go and press again.
    if (++_heldFrames > 10 && snake->Length() <= 1) {
        input->ReleaseAt(0, finger);
        _holding = false;
        return;
    }
    const std::optional<float> target = TargetLength();
    if (!target) return;
    // Each further frame held adds one step of growth; let go at the nearest.
    const float step = Snake::kGrowSpeed * engine::Time::DeltaTime();
    const float now = snake->Length();
    if (std::abs(now - *target) <= std::abs(now + step - *target)) {
        input->ReleaseAt(0, finger);
        _holding = false;
        _waited = 0;
    }
}

void BendBot::OnDisable() {
    if (!_holding) return;
    if (auto* input = engine::InputSystem::Current()) input->Release(0);
    _holding = false;
}

} // namespace Bend
