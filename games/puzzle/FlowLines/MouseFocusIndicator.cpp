/*
 * Shows a tinted disc under the pointer during a drag and closes the drag when the pointer is let
 * go. EnableIndicator colours the disc and starts StartTrace, which follows the pointer frame by
 * frame, then calls Release to reset the shared state and tell the tracer.
 */
#include "games/puzzle/FlowLines/MouseFocusIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "games/common/GamePointer.h"
#include "games/puzzle/FlowLines/GameStateManager.h"
#include "games/puzzle/FlowLines/NodeFF.h"
#include "games/puzzle/FlowLines/Tracer.h"

namespace FlowLines {

void MouseFocusIndicator::Awake() {
    if (!ClaimInstance(*this, false)) return;
    // Looked up once here, so the sprite renderer must be on the object before this runs.
    renderer =
        engine::ObjectRef<engine::SpriteRenderer>(Owner().GetComponent<engine::SpriteRenderer>());
    DisableIndicator();
}

void MouseFocusIndicator::EnableIndicator() {
    if (engine::SpriteRenderer* r = renderer.Get()) {
        Tracer* tracer = Tracer::Instance();
        // The tracer's first node gives the colour, so it must be in the list before this call;
        // otherwise blue is used.
        NodeFF* first = tracer && !tracer->nodes->empty() ? tracer->nodes->front().Get() : nullptr;
        engine::Color c = Tracer::TakeColor(first ? first->activeNodeColor : NodeColor::BLUE);
        c.a = kAlpha;
        r->color = c;
        r->SetEnabled(true);
    }
    FollowPointer();
    // One trace at a time: a press during the last one's release starts afresh.
    StopRoutine(_trace);
    _trace = StartRoutine(StartTrace());
}

void MouseFocusIndicator::DisableIndicator() {
    if (engine::SpriteRenderer* r = renderer.Get()) r->SetEnabled(false);
}

void MouseFocusIndicator::FollowPointer() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec2 p = games::GamePointer::Position();
    // The scene's camera stands at z -10, so a depth of 10 puts the indicator on the board's
    // plane, z 0.
    GetTransform().SetPosition(camera->ScreenToWorldPoint({p.x, p.y, 10}));
}

engine::Routine MouseFocusIndicator::StartTrace() {
    while (games::GamePointer::Held()) {
        FollowPointer();
        co_await engine::NextFrame{};
    }
    Release();
}

// The state is already idle when TraceExited runs, and eligibleArea is set again only after it
// returns.
void MouseFocusIndicator::Release() {
    DisableIndicator();
    if (GameStateManager* state = GameStateManager::Instance()) state->state = GameState::ON_IDLE;
    if (Tracer* tracer = Tracer::Instance()) {
        tracer->TraceExited();
        tracer->eligibleArea = true;
    }
}

} // namespace FlowLines
