/*
 * Turns pointer presses into clicks on a world rectangle: Update remembers whether the press
 * landed inside and calls the handlers only if the release lands inside too.
 */
#include "games/puzzle/MatchMemory/TapButton.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "games/common/GamePointer.h"

namespace MatchMemory {

bool TapButton::Contains(engine::Vec2 screen) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Transform& t = GetTransform();
    engine::Vec3 centre = t.Position();
    engine::Vec3 scale = t.LossyScale();
    // The absolute value keeps a mirrored object, whose scale is negative, tappable.
    float halfX = 0.5f * size.x * std::fabs(scale.x);
    float halfY = 0.5f * size.y * std::fabs(scale.y);
    return std::fabs(world.x - centre.x) < halfX && std::fabs(world.y - centre.y) < halfY;
}

void TapButton::Update() {
    // The press is read before the release, so a tap reported as both within one frame still
    // counts.
    if (games::GamePointer::Down()) _pressed = Contains(games::GamePointer::Position());
    if (!games::GamePointer::Up()) return;
    bool click = _pressed && Contains(games::GamePointer::Position());
    _pressed = false;
    if (!click) return;
    // A copy: a handler may change the list.
    auto handlers = onClick;
    for (auto& handler : handlers)
        if (handler) handler();
}

} // namespace MatchMemory
