/*
 * Draws the pull by listening to the touch hub: a press stores its pixel position and places the
 * marker, a move stretches the line from marker to pointer, and a release parks both off screen.
 * The hub must exist when Start runs, or nothing is subscribed.
 */
#include "games/action/ArrowDuel/AimLine.h"

#include "games/action/ArrowDuel/Ballistics.h"
#include "games/action/ArrowDuel/TouchController.h"

namespace ArrowDuel {

void AimLine::Awake() {
    if (!ClaimInstance(*this, false)) return;
    line = engine::ObjectRef<engine::LineRenderer>(Owner().GetComponent<engine::LineRenderer>());
}

void AimLine::Start() {
    TouchController* hub = TouchController::Instance();
    if (!hub) return;
    // The callbacks stay in the hub's lists, so they hold a reference checked at each call, not a
    // raw pointer that could outlive this object.
    engine::ObjectRef<AimLine> self(this);
    hub->onDown.push_back([self](engine::Vec2 pos) {
        if (AimLine* a = self.Get()) a->OnDown(pos);
    });
    hub->onMove.push_back([self](engine::Vec2 pos) {
        if (AimLine* a = self.Get()) a->OnMove(pos);
    });
    hub->onUp.push_back([self](engine::Vec2 pos) {
        if (AimLine* a = self.Get()) a->OnUp(pos);
    });
}

engine::Vec3 AimLine::WorldAt(engine::Vec2 screen) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return {};
    engine::Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    w.z = 0;
    return w;
}

void AimLine::OnDown(engine::Vec2 pos) {
    startPos = pos;
    if (engine::SceneObject* marker = point.Get()) marker->GetTransform().SetPosition(WorldAt(pos));
}

void AimLine::OnMove(engine::Vec2 pos) {
    // The cap is a share of the screen width in pixels, so it is applied before the conversion to
    // world space.
    pos = CapDrag(startPos, pos, TouchController::MaxDistance() * TouchController::ScreenWidth());
    engine::LineRenderer* l = line.Get();
    engine::SceneObject* marker = point.Get();
    if (!l || !marker) return;
    engine::Vec3 from = marker->GetTransform().Position();
    from.z = 0;
    l->SetPositions({from, WorldAt(pos)});
}

void AimLine::OnUp(engine::Vec2) {
    if (engine::LineRenderer* l = line.Get()) l->SetPositions({kOffScreen, kOffScreen});
    if (engine::SceneObject* marker = point.Get()) marker->GetTransform().SetPosition(kOffScreen);
}

} // namespace ArrowDuel
