/*
 * Forwards static calls to one persistent host component, made on the first start or stop. The
 * host runs the routines and keeps a table from name to handle, which lets one name stop several
 * routines. Runner is the way to the host for these calls: it makes it when needed and logs when
 * it is gone, and the call then has no effect.
 */
#include "sdk/bootstrap/VexRoutineRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/SceneObject.h"
#include "sdk/bootstrap/VexLog.h"

namespace {
constexpr const char* kTag = "VexRoutineRunner";
} // namespace

engine::RoutineHandle VexRoutineRunnerHost::StartRoutine(engine::Routine routine,
                                                         std::string name) {
    engine::RoutineHandle handle = engine::Behaviour::StartRoutine(std::move(routine));
    // Names of routines that ended are dropped here, so the table stays as small as the
    // routines still running.
    const engine::RoutineScheduler& routines = engine::Engine::Current().Routines();
    std::erase_if(_named,
                  [&routines](const auto& entry) { return !routines.IsRunning(entry.second); });
    // An unnamed routine is not recorded, so it can be stopped only by its handle.
    if (handle.IsValid() && !name.empty()) _named.emplace(std::move(name), handle);
    return handle;
}

void VexRoutineRunnerHost::StopRoutine(engine::RoutineHandle handle) {
    engine::Behaviour::StopRoutine(handle);
}

void VexRoutineRunnerHost::StopRoutine(const std::string& name) {
    auto [first, last] = _named.equal_range(name);
    // Handles are copied and the entries erased before anything stops, so no iterator into the
    // table is held while the engine stops the routines.
    std::vector<engine::RoutineHandle> handles;
    for (auto it = first; it != last; ++it)
        handles.push_back(it->second);
    _named.erase(first, last);
    for (engine::RoutineHandle h : handles)
        engine::Behaviour::StopRoutine(h);
}

VexRoutineRunner::State& VexRoutineRunner::Run() {
    return engine::EngineState<State>();
}

bool VexRoutineRunner::IsInitialized() {
    return Run()._isInitialized;
}

void VexRoutineRunner::Initialize() {
    State& s = Run();
    if (s._isInitialized) return;
    // Stays true after the host is gone, so no second host is made later in the run.
    s._isInitialized = true;
    engine::SceneObject& host = engine::SceneObject::Create("VexRoutineRunner");
    host.SetPersistent(true);
    s._runner = engine::ObjectRef<VexRoutineRunnerHost>(&host.AddComponent<VexRoutineRunnerHost>());
}

VexRoutineRunnerHost* VexRoutineRunner::Runner() {
    Initialize();
    VexRoutineRunnerHost* runner = Run()._runner.Get();
    if (!runner) VexLog::Error(kTag, "the routine host is gone; the call is dropped");
    return runner;
}

engine::RoutineHandle VexRoutineRunner::StartRoutine(engine::Routine routine, std::string name) {
    VexRoutineRunnerHost* runner = Runner();
    // Without a host the caller gets a default handle and the routine is not started.
    return runner ? runner->StartRoutine(std::move(routine), std::move(name))
                  : engine::RoutineHandle{};
}

void VexRoutineRunner::StopRoutine(engine::RoutineHandle handle) {
    if (VexRoutineRunnerHost* runner = Runner()) runner->StopRoutine(handle);
}

void VexRoutineRunner::StopRoutine(const std::string& name) {
    if (VexRoutineRunnerHost* runner = Runner()) runner->StopRoutine(name);
}
