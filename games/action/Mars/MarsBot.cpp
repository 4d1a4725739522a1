/*
 * Plays by pressing and releasing two fingers in the input system, so the game receives ordinary
 * touches. While the lander is on the pad, Update only counts down to the launching press; in
 * flight it passes a fresh ReadFlight result to the pilot and turns the answer into held fingers.
 * Hold remembers which fingers are down and sends input only on a change. Both fingers are lifted
 * when no flight can be read or the component is disabled.
 */
#include "games/action/Mars/MarsBot.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "games/action/Mars/GameManager.h"
#include "games/action/Mars/Killer.h"
#include "games/action/Mars/LevelLayout.h"
#include "games/action/Mars/PlayerController.h"

namespace Mars {

using engine::Vec2;
using engine::Vec3;

namespace {

// The lowest hazard edge hanging over the middle of the screen, in world units.
float CeilingOver(float x) {
    // The largest float stands for no ceiling, and subtracting the lander's margin from it in
    // ReadFlight leaves it just as large.
    float ceiling = std::numeric_limits<float>::max();
    for (Killer* killer : engine::Engine::Current().GetWorld().FindComponents<Killer>()) {
        auto* box = killer->Owner().GetComponent<engine::BoxCollider2D>();
        if (!box) continue;
        const engine::Transform& t = killer->GetTransform();
        const Vec3 scale = t.LossyScale();
        // The offset goes through the whole transform, but the half extents take only the scale,
        // so the boxes are treated as axis-aligned.
        const Vec3 centre = t.TransformPoint(Vec3{box->Offset().x, box->Offset().y, 0});
        const float halfW = box->Size().x * scale.x * 0.5f;
        const float halfH = box->Size().y * scale.y * 0.5f;
        // Hazards centred at or below height 0 are skipped, so ground spikes never count as a
        // ceiling. A box centred at 5 with a half height of 1 gives 4.
        if (centre.x - halfW <= x && x <= centre.x + halfW && centre.y > 0)
            ceiling = std::min(ceiling, centre.y - halfH);
    }
    return ceiling;
}

// The thrust direction in the lander's own frame, which does not change as the lander tilts;
// without a rocket it is straight up.
Vec2 LocalAxis(const engine::Transform& lander, const engine::SceneObject* rocket) {
    if (!rocket) return {0, 1};
    const Vec3 axis = lander.InverseTransformDirection(rocket->GetTransform().Up());
    return Vec2{axis.x, axis.y}.Normalized();
}

} // namespace

// Every check comes before the first write, so `out` is untouched when this returns false.
bool MarsBot::ReadFlight(FlightReading& out) {
    GameManager* manager = GameManager::Instance();
    PlayerController* controller = PlayerController::Instance();
    if (!manager || !controller || !manager->GameRunning()) return false;
    engine::Rigidbody2D* body = controller->player.Get();
    Platform* startPad = manager->start.Get();
    Platform* endPad = manager->end.Get();
    if (!body || !startPad || !endPad) return false;

    const engine::Transform& lander = body->GetTransform();
    out.lander.position = body->Position();
    out.lander.velocity = body->Velocity();
    out.lander.angle = body->Rotation();

    out.craft.mass = body->Mass();
    // World gravity points down, so the sign is flipped to give the pilot a positive pull: -9.81
    // at scale 1 becomes 9.81.
    out.craft.gravity = -engine::Physics2D::Gravity().y * body->GravityScale();
    out.craft.drag = body->Drag();
    out.craft.thrust = PlayerController::Force;
    out.craft.rightAxis = LocalAxis(lander, controller->rightRocket.Get());
    out.craft.leftAxis = LocalAxis(lander, controller->leftRocket.Get());

    const Vec3 start = startPad->GetTransform().Position();
    const Vec3 end = endPad->GetTransform().Position();
    // The lander's top must stay clear of the ceiling: keep its centre a body height below.
    const float ceiling = CeilingOver((start.x + end.x) * 0.5f) - 0.75f;
    // Pad centres are raised to the height of a lander resting on them, so the plan is in
    // lander-centre heights: a pad at -4.4 gives -3.615.
    out.goal = PlanFlight(start.y + kLanderLift, end.x, end.y + kLanderLift, ceiling);
    return true;
}

// The middle of the chosen half: on a 720 x 1280 screen, (180, 640) for the left and (540, 640)
// for the right.
Vec2 MarsBot::FingerPosition(int side) {
    const Vec2 screen = engine::Input::ScreenSize();
    return {screen.x * (side == 0 ? 0.25f : 0.75f), screen.y * 0.5f};
}

// `side` is both the index into _held and the finger id, so it must be 0 or 1. Without an input
// system _held stays as it was, and the next call tries again.
void MarsBot::Hold(int side, bool on) {
    if (_held[side] == on) return;
    auto* input = engine::InputSystem::Current();
    if (!input) return;
    if (on)
        input->Press(side, FingerPosition(side));
    else
        input->Release(side);
    _held[side] = on;
}

void MarsBot::Update() {
    FlightReading flight;
    PlayerController* controller = PlayerController::Instance();
    if (!controller || !ReadFlight(flight)) {
        Hold(0, false);
        Hold(1, false);
        return;
    }
    if (controller->GetState() == State::Landed) {
        _waited += engine::Time::DeltaTime();
        // One press launches; the pilot takes over from the next frame.
        if (_waited >= launchDelay) Hold(1, true);
        return;
    }
    // The pilot is told what the controller is really firing, not which fingers are held.
    const RocketChoice fired{controller->FiringLeft(), controller->FiringRight()};
    const RocketChoice rockets = _pilot.Choose(flight.craft, flight.lander, flight.goal, fired);
    Hold(0, rockets.left);
    Hold(1, rockets.right);
}

// Without this the input system would keep the fingers pressed after Update stops running.
void MarsBot::OnDisable() {
    Hold(0, false);
    Hold(1, false);
}

} // namespace Mars
