#pragma once
// Routines for SDK code that has no scene object of its own: the first use makes one host
// object, kept across scene loads, and every later call forwards to it. A routine can be
// stopped by its handle or by the name it was started under (a coroutine has no method name
// of its own, so the caller names it; several may share a name).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

class IRoutineRunner {
  public:
    virtual ~IRoutineRunner() = default;
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name) = 0;
    virtual void StopRoutine(engine::RoutineHandle handle) = 0;
    // Stops every running routine started under `name`.
    virtual void StopRoutine(const std::string& name) = 0;
};

class VexRoutineRunnerHost : public engine::Behaviour, public IRoutineRunner {
  public:
    engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name) override;
    void StopRoutine(engine::RoutineHandle handle) override;
    void StopRoutine(const std::string& name) override;

  private:
    std::multimap<std::string, engine::RoutineHandle> _named;
};

class VexRoutineRunner {
  public:
    static engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name = {});
    static void StopRoutine(engine::RoutineHandle handle);
    static void StopRoutine(const std::string& name);
    // Makes the host on first use; later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

  private:
    struct State {
        bool _isInitialized = false;
        engine::ObjectRef<VexRoutineRunnerHost> _runner;
    };
    static State& Run();
    // The host, or null (logged) when it is gone (the engine is closing).
    static VexRoutineRunnerHost* Runner();
};
