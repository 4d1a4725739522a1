#pragma once
// Calls deferred by game time on a host object, cancellable by id. Every pending call sits in
// one table (kept with the engine), so single calls or all of them can be cancelled later.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Orra::Helper::Internal {

// A pending call: the object its routine runs on and the routine's handle.
class RoutineHost {
  public:
    RoutineHost() = default;
    RoutineHost(engine::SceneObject& host, engine::RoutineHandle routine)
        : _host(host), _routine(routine) {}

    // Stops the routine when its host still exists and the handle is set.
    void Stop();
    // Stops it without checking (a stale handle stops nothing).
    void SolidStop();

    engine::ObjectRef<engine::SceneObject> _host;
    engine::RoutineHandle _routine;
    uint64_t _serial = 0; // tells an entry apart from a later one under the same id
};

} // namespace Orra::Helper::Internal

namespace Orra::Quickhand {

class LateInvokeQueue {
  public:
    // Runs action after `time` seconds of game time on host; at once, inside this call, for a
    // time of 0 or less. Returns the call's id.
    static int32_t LateInvoke(engine::SceneObject& host, std::function<void()> action, float time);
    // The same with arguments captured now.
    template <class T1>
    static int32_t LateInvoke(engine::SceneObject& host,
                              std::type_identity_t<std::function<void(T1)>> action, T1 argument1,
                              float time) {
        return LateInvoke(host, Bind(std::move(action), std::move(argument1)), time);
    }
    template <class T1, class T2>
    static int32_t LateInvoke(engine::SceneObject& host,
                              std::type_identity_t<std::function<void(T1, T2)>> action,
                              T1 argument1, T2 argument2, float time) {
        return LateInvoke(host, Bind(std::move(action), std::move(argument1), std::move(argument2)),
                          time);
    }
    template <class T1, class T2, class T3>
    static int32_t LateInvoke(engine::SceneObject& host,
                              std::type_identity_t<std::function<void(T1, T2, T3)>> action,
                              T1 argument1, T2 argument2, T3 argument3, float time) {
        return LateInvoke(host,
                          Bind(std::move(action), std::move(argument1), std::move(argument2),
                               std::move(argument3)),
                          time);
    }
    template <class T1, class T2, class T3, class T4>
    static int32_t LateInvoke(engine::SceneObject& host,
                              std::type_identity_t<std::function<void(T1, T2, T3, T4)>> action,
                              T1 argument1, T2 argument2, T3 argument3, T4 argument4, float time) {
        return LateInvoke(host,
                          Bind(std::move(action), std::move(argument1), std::move(argument2),
                               std::move(argument3), std::move(argument4)),
                          time);
    }

    // Cancels one pending call; an unknown id (or one that already ran) does nothing.
    static void CancelAt(int32_t pid);
    // Cancels every pending call and restarts the id numbering.
    static void CancelAll();

    // The routine behind every call: waits game time frame by frame, then calls action and
    // removes its entry.
    static engine::Routine DelayRoutine(std::function<void()> action, float time, int32_t pid);

    // Read-only views for diagnostics and tests.
    static size_t PendingCount() { return Table()._ACTIVE_ROUTINES.size(); }
    static bool IsPending(int32_t pid) { return Table()._ACTIVE_ROUTINES.count(pid) != 0; }

  private:
    template <class F, class... A> static std::function<void()> Bind(F f, A... args) {
        return [f = std::move(f), ... args = std::move(args)]() mutable {
            if (f) f(args...);
        };
    }
    static engine::Routine Delay(std::function<void()> action, float time, int32_t pid,
                                 uint64_t serial);

    struct State {
        std::unordered_map<int32_t, Orra::Helper::Internal::RoutineHost> _ACTIVE_ROUTINES;
        int32_t _InvokeCountSinceStartUp = 0;
        uint64_t _serial = 0;
    };
    static State& Table();
};

} // namespace Orra::Quickhand
