#pragma once
// Owns running routines and resumes them at the frame steps the engine calls.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Component;
struct Clock;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    ~RoutineScheduler();

    // Runs the routine to its first wait; the handle is invalid when it already ended.
    RoutineHandle Start(Routine routine, SceneObject& host, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOf(const SceneObject& host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return _records.size(); }

    // Frame steps: seconds, frames and predicates; end of frame; after a fixed step.
    void ResumeUpdate();
    void ResumeEndOfFrame();
    void ResumeFixedStep();
    void StopAll();

    // Used by awaiters: the routine that is running now, and child starts.
    static RoutineScheduler* Active();
    uint64_t StartChild(Routine::Handle child, Routine::Handle parent);
    bool IsStopped(Routine::Handle h) const;
    const Clock& GetClock() const { return _clock; }
    int64_t EndEpoch() const { return _endEpoch; }
    int64_t FixedEpoch() const { return _fixedEpoch; }

  private:
    struct Record {
        uint64_t id = 0;
        Routine::Handle handle;
        ObjectRef<SceneObject> host;
        ObjectRef<Component> owner;
        uint64_t parent = 0;
        bool stopped = false;
    };
    void Resume(Record& r);
    void Finish(uint64_t id);
    void Destroy(uint64_t id);
    bool Due(const Record& r, WaitKind phase) const;
    void ResumeKinds(WaitKind phase);
    void Sweep();
    bool IsOnStack(const Record& r) const;

    const Clock& _clock;
    uint64_t _nextId = 1;
    std::vector<std::unique_ptr<Record>> _order; // start order
    std::unordered_map<uint64_t, Record*> _records;
    std::unordered_map<void*, uint64_t> _byAddress;
    std::vector<uint64_t> _scratch; // ids of one resume phase
    std::vector<uint64_t> _stack; // routines being resumed, innermost last
    int64_t _endEpoch = 0;
    int64_t _fixedEpoch = 0;
    int _depth = 0;
    bool _needsSweep = false;
};

} // namespace engine
