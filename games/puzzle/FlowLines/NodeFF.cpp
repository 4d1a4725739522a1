/*
 * Turns pointer events on a grid cell into calls on the shared Tracer and draws the cell's own
 * feedback. A press on a dot opens a line, and one on a marked cell resumes a stored line; both
 * put the shared game state in ON_DRAG, and entries act only in that state. The tracer writes
 * onRoute, activeNodeColor and routeIndex back into the nodes, and LateUpdate turns the first two
 * into the tint.
 */
#include "games/puzzle/FlowLines/NodeFF.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "games/common/GamePointer.h"
#include "games/puzzle/FlowLines/GameStateManager.h"
#include "games/puzzle/FlowLines/MouseFocusIndicator.h"
#include "games/puzzle/FlowLines/Tracer.h"

namespace FlowLines {
namespace {

// The cell's tint while a line runs through it: the line's colour, faint.
constexpr float kMarkAlpha = 0.3f;
// A node's scale at rest (the pulse starts and ends there).
constexpr float kRestScale = 0.5f;

engine::SpriteRenderer* RendererOfChild(engine::Transform& t, size_t index) {
    if (index >= t.ChildCount()) return nullptr;
    return t.Child(index).Owner().GetComponent<engine::SpriteRenderer>();
}

} // namespace

void NodeFF::Start() {
    TakeRenderers();
}

void NodeFF::TakeRenderers() {
    engine::Transform& t = GetTransform();
    // The children's order matters: index 2 holds the node's drawer, index 0 the mark's.
    nodeRenderer = engine::ObjectRef<engine::SpriteRenderer>(RendererOfChild(t, 2));
    littleMarkRenderer = engine::ObjectRef<engine::SpriteRenderer>(RendererOfChild(t, 0));
}

void NodeFF::LateUpdate() {
    if (engine::SpriteRenderer* mark = littleMarkRenderer.Get()) {
        engine::Color c = Tracer::TakeColor(activeNodeColor);
        c.a = onRoute ? kMarkAlpha : 0.f;
        mark->color = c;
        // The tint fills the cell whatever the node's pulse does to its own scale.
        const float s = GetTransform().LocalScale().x;
        // Cancels the parent's scale: at a pulse scale of 0.6 the mark gets 0.5 / 0.6 = 0.83, and
        // 0.6 * 0.83 is 0.5 again. A zero scale would divide by zero, so it falls back to 1.
        const float k = s > 0 ? kRestScale / s : 1.f;
        mark->GetTransform().SetLocalScale({k, k, 1});
    }
}

void NodeFF::OnAreaPointerDown() {
    // A press that began on the shell's overlay is not the game's.
    if (!games::GamePointer::Down()) return;
    if (focusAnimationState) return;
    Tracer* tracer = Tracer::Instance();
    GameStateManager* state = GameStateManager::Instance();
    if (!tracer || !state) return;
    if (IsEndpoint()) {
        if (NodeFF* peer = peerNode.Get()) peer->StartFocus();
        StartFocus();
        tracer->MoveInitiated(*this);
        state->state = GameState::ON_DRAG;
        if (MouseFocusIndicator* indicator = MouseFocusIndicator::Instance())
            indicator->EnableIndicator();
        routeIndex = tracer->count;
    } else if (onRoute) {
        // A line cell whose line is not stored (none to resume) takes no press.
        if (!tracer->ActivateThePreviousLines(*this)) return;
        if (MouseFocusIndicator* indicator = MouseFocusIndicator::Instance())
            indicator->EnableIndicator();
        state->state = GameState::ON_DRAG;
    }
}

void NodeFF::OnAreaPointerEnter() {
    Tracer* tracer = Tracer::Instance();
    GameStateManager* state = GameStateManager::Instance();
    if (!tracer || !state) return;
    if (!tracer->eligibleArea || state->state != GameState::ON_DRAG) return;
    if (IsEndpoint() && activeNodeColor != tracer->color) {
        // The old line has to go first: MoveInitiated appends to the current list, and the old
        // nodes would stay at its front.
        tracer->NodeRefresh();
        tracer->MoveInitiated(*this);
        if (NodeFF* peer = peerNode.Get()) peer->StartFocus();
        StartFocus();
        state->state = GameState::ON_DRAG;
        routeIndex = tracer->count;
        return;
    }
    // On a cell of the same colour, the line that holds it is cut back to that cell. A cell of
    // another colour loses its whole stored line, after which NewTraceControl can take it into the
    // current one.
    if (!IsEndpoint() && onRoute) {
        if (activeNodeColor == tracer->color)
            tracer->NodeRemoved(*this);
        else
            tracer->NodePreviousDelete(*this);
    }
    tracer->NewTraceControl(*this);
}

void NodeFF::OnAreaPointerUp() {
    if (GameStateManager* state = GameStateManager::Instance()) state->state = GameState::ON_IDLE;
}

void NodeFF::StartFocus() {
    // A pulse started again begins from the top rather than running twice.
    StopRoutine(_focus);
    focusAnimationState = true;
    _focus = StartRoutine(NodeOnFocus());
}

engine::Routine NodeFF::NodeOnFocus() {
    co_await NodeOnFocusAnimation(0.5f, 0.6f, 0);
    co_await NodeOnFocusAnimation(0.53f, 0.5f, 1);
    co_await NodeOnFocusAnimation(0.5f, 0.53f, 2);
    co_await NodeOnFocusAnimation(0.53f, 0.5f, 3);
    // Reached only when all four steps have run, 4 * 0.175 = 0.7 seconds in all; until then
    // OnAreaPointerDown ignores the dot.
    focusAnimationState = false;
}

engine::Routine NodeFF::NodeOnFocusAnimation(float currentScale, float targetScale,
                                             int32_t /*order*/) {
    engine::Transform& t = GetTransform();
    float elapsed = 0;
    while (elapsed < kFocusStepSeconds) {
        const float s = currentScale +
                        (targetScale - currentScale) * curve.Evaluate(elapsed / kFocusStepSeconds);
        t.SetLocalScale({s, s, s});
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The loop ends before it draws the curve's end, so the exact target is set here; the last
    // step thus leaves the dot at 0.5, its rest scale.
    t.SetLocalScale({targetScale, targetScale, targetScale});
}

} // namespace FlowLines
