/*
 * Connects co_await to the scheduler. A wait is stored in the suspended routine's promise, where
 * the scheduler later tests it. Awaiting another routine starts that one at once and, if it has
 * not ended, parks the parent on its id.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
void BeginWait(Routine::Handle h, WaitState state) {
    RoutineScheduler* s = RoutineScheduler::Active();
    if (!s) {
        EngineLog::Error("a routine waited outside the routine scheduler");
        return;
    }
    const Clock& c = s->GetClock();
    switch (state.kind) {
    case WaitKind::GameSeconds:
        // Turns a duration into a clock value: 0.5 s begun at game time 2 is due at 2.5.
        state.until += c.gameTime;
        break;
    case WaitKind::RealSeconds:
        state.until += c.realTime;
        break;
    default:
        break;
    }
    // The wait is due only once the counter for its step has grown, so one begun during the
    // end-of-frame step holds until the next such step.
    state.setFrame = state.kind == WaitKind::EndOfFrame  ? s->EndEpoch()
                     : state.kind == WaitKind::FixedStep ? s->FixedEpoch()
                                                         : c.frameCount;
    h.promise().wait = std::move(state);
}
} // namespace detail

bool Routine::await_suspend(Handle parent) {
    RoutineScheduler* s = RoutineScheduler::Active();
    if (!s || !_handle) return false;
    // Release gives up the frame, so this object's destructor cannot destroy it a second time.
    uint64_t child = s->StartChild(Release(), parent);
    // Finished at once: go on without waiting, unless the parent was stopped meanwhile.
    if (child == 0) return s->IsStopped(parent);
    WaitState w;
    w.kind = WaitKind::Child;
    w.child = child;
    parent.promise().wait = std::move(w);
    return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, {WaitKind::GameSeconds, seconds, 0, {}, 0});
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, {WaitKind::RealSeconds, seconds, 0, {}, 0});
}
void NextFrame::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, {WaitKind::NextFrame, 0, 0, {}, 0});
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, {WaitKind::EndOfFrame, 0, 0, {}, 0});
}
void NextFixedStep::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, {WaitKind::FixedStep, 0, 0, {}, 0});
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, {WaitKind::Predicate, 0, 0, predicate, 0});
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    auto p = predicate;
    // Inverted because the scheduler ends a Predicate wait when the stored function returns true.
    detail::BeginWait(h, {WaitKind::Predicate, 0, 0, [p] { return !p(); }, 0});
}

} // namespace engine
