#include "games/action/AA/AABot.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "games/action/AA/QueueManager.h"
#include "games/action/AA/RotateManager.h"
#include "games/action/AA/SmallBallActionManager.h"

namespace AA {
namespace {

float Degrees(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}

// The gap between two angles, 0..180 degrees.
float Gap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180 ? 360 - d : d;
}

// Frames until a ball at `y` flying up is pinned: it moves in the frame its press lands and in
// each one after, and is pinned in the first within the disc's distance.
int FramesToPin(const RotateManager& disc, float y, float step) {
    const float centre = disc.GetTransform().Position().y;
    int frames = 1;
    while (centre - (y + step * static_cast<float>(frames)) >= disc.r && frames < 600)
        ++frames;
    return frames;
}

} // namespace

bool AABot::ArrivalClear(float frontStep) {
    RotateManager* disc = RotateManager::Instance();
    QueueManager* queue = QueueManager::Instance();
    if (!disc || !queue || disc->state != GameState::ON_PLAY || queue->smallBalls.empty())
        return false;
    SmallBallActionManager* front = queue->smallBalls.front().Get();
    if (!front || front->Flying() || front->joined) return false;

    const float dt = engine::Time::DeltaTime() > 0 ? engine::Time::DeltaTime() : 1.f / 60;
    const float step = front->moveSpeed * dt;
    const engine::Vec3 centre = disc->GetTransform().Position();
    // A front ball still stepping up moves once more before the press lands next frame; its
    // flight starts there. The disc turns in this frame and in each one up to the pinning.
    const int arrival =
        1 + FramesToPin(*disc, front->GetTransform().Position().y + frontStep, step);
    const float clearance =
        ShotClearanceDegrees(disc->speed, front->radius, disc->r, front->moveSpeed, dt);
    for (engine::SceneObject* obj :
         engine::Engine::Current().GetWorld().FindAllWithTag(kSmallBallTag)) {
        auto* ball = obj->GetComponent<SmallBallActionManager>();
        if (!ball || obj->IsDestroyed()) continue;
        float later = 0;
        if (ball->joined) {
            later = Degrees(centre, obj->GetTransform().Position()) +
                    disc->speed * dt * static_cast<float>(arrival);
        } else if (ball->Flying()) {
            // Pinned straight below the centre, then carried round until this shot arrives. It
            // moves in this frame already, one frame ahead of a shot fired now.
            const int pinned = FramesToPin(*disc, obj->GetTransform().Position().y, step);
            later = -90 + disc->speed * dt * static_cast<float>(arrival - pinned);
        } else {
            continue;
        }
        if (Gap(later, -90) < clearance) return false;
    }
    return true;
}

void AABot::Update() {
    // How far the front ball moved since the last frame: it steps up after every shot.
    float frontStep = 0;
    QueueManager* queue = QueueManager::Instance();
    SmallBallActionManager* front =
        queue && !queue->smallBalls.empty() ? queue->smallBalls.front().Get() : nullptr;
    if (front) {
        const float y = front->GetTransform().Position().y;
        if (_front.Get() == front) frontStep = y - _frontY;
        _front = front;
        _frontY = y;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (!ArrivalClear(frontStep)) return;
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) {
        engine::EngineLog::Error("AA bot: no input system to tap with");
        return;
    }
    // Low on the screen, clear of the shell's menu bar.
    const engine::Vec2 screen = engine::Camera::ScreenSize();
    input->Tap(0, {screen.x * 0.5f, screen.y * 0.15f});
    ++_taps;
    _cooldown = tapFrames;
}

} // namespace AA
