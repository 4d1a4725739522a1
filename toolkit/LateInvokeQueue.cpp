/*
 * Runs each deferred call as a routine on its host and tracks it in a shared table from id to
 * entry. LateInvoke records the entry, starts the routine and then stores the handle; the routine
 * erases the entry after its action. Cancelling takes the entry out first and stops the routine
 * afterwards. Ids can recur after CancelAll, so a serial number decides whether an entry still
 * belongs to a given call.
 */
#include "toolkit/LateInvokeQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "toolkit/Timing.h"

namespace Orra::Helper::Internal {

void RoutineHost::Stop() {
    engine::SceneObject* host = _host.Get();
    if (host && _routine.IsValid()) host->StopRoutine(_routine);
}

void RoutineHost::SolidStop() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Routines().Stop(_routine);
}

} // namespace Orra::Helper::Internal

namespace Orra::Quickhand {

namespace {
constexpr int32_t kBlock = 2147;
}

LateInvokeQueue::State& LateInvokeQueue::Table() {
    return engine::EngineState<State>();
}

int32_t LateInvokeQueue::LateInvoke(engine::SceneObject& host, std::function<void()> action,
                                    float time) {
    State& t = Table();
    // Blocks of 2147 ids per call since the last reset; wrapping arithmetic keeps a very long
    // session defined.
    uint32_t base =
        static_cast<uint32_t>(t._InvokeCountSinceStartUp) * static_cast<uint32_t>(kBlock);
    // With two calls since the last reset, base is 4294 and the random offset is added to that.
    int32_t pid =
        static_cast<int32_t>(base + static_cast<uint32_t>(engine::Random::Range(0, kBlock)));
    t._InvokeCountSinceStartUp =
        static_cast<int32_t>(static_cast<uint32_t>(t._InvokeCountSinceStartUp) + 1);

    // Starts at 1, which leaves 0 free to mean "no entry known", and is not reset by CancelAll, so
    // an older routine cannot match a newer entry under the same id.
    uint64_t serial = ++t._serial;
    Orra::Helper::Internal::RoutineHost entry(host, {});
    entry._serial = serial;
    // Recorded before the routine's first step, which may already run the action.
    t._ACTIVE_ROUTINES[pid] = entry;
    engine::RoutineHandle handle = host.StartRoutine(Delay(std::move(action), time, pid, serial));
    // Searched afresh because the action may already have run inside StartRoutine and erased or
    // replaced the entry. The handle is stored only if this call's own entry is still there.
    auto& table = Table()._ACTIVE_ROUTINES;
    auto it = table.find(pid);
    if (it != table.end() && it->second._serial == serial) it->second._routine = handle;
    return pid;
}

engine::Routine LateInvokeQueue::DelayRoutine(std::function<void()> action, float time,
                                              int32_t pid) {
    auto& table = Table()._ACTIVE_ROUTINES;
    auto it = table.find(pid);
    // Without an entry the serial is 0, and Delay then erases whatever is stored under pid when it
    // ends.
    return Delay(std::move(action), time, pid, it != table.end() ? it->second._serial : 0);
}

engine::Routine LateInvokeQueue::Delay(std::function<void()> action, float time, int32_t pid,
                                       uint64_t serial) {
    float passed = 0;
    while (!toolkit::TimeReached(passed, time)) {
        co_await engine::NextFrame{};
        passed += engine::Time::DeltaTime();
    }
    if (action) action();
    // Only our own entry: the action may have cancelled everything and scheduled anew.
    auto& table = Table()._ACTIVE_ROUTINES;
    auto it = table.find(pid);
    if (it != table.end() && (serial == 0 || it->second._serial == serial)) table.erase(it);
}

void LateInvokeQueue::CancelAt(int32_t pid) {
    auto& table = Table()._ACTIVE_ROUTINES;
    auto it = table.find(pid);
    if (it == table.end()) return;
    // Copied because erase destroys the stored entry, while Stop still needs its host and handle.
    Orra::Helper::Internal::RoutineHost entry = it->second;
    table.erase(it);
    entry.Stop();
}

void LateInvokeQueue::CancelAll() {
    State& t = Table();
    auto entries = std::move(t._ACTIVE_ROUTINES);
    // A moved-from map has no guaranteed content, so it is emptied explicitly. The loop below
    // walks the local copy, not the live table.
    t._ACTIVE_ROUTINES.clear();
    t._InvokeCountSinceStartUp = 0;
    for (auto& [pid, entry] : entries)
        entry.Stop();
}

} // namespace Orra::Quickhand
