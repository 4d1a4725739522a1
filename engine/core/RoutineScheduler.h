#pragma once
// Owns running routines and resumes them at the frame steps the engine calls.
//
// Stopping a routine marks it and the routines it awaits; their frames are destroyed innermost
// first once no routine of that chain is being resumed (or destroyed) any more. A child that
// stops its parent thus finishes its step with the parent's frame, whose locals it may refer
// to, still in place.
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
    // Routines hosted by the object or owned by one of its components.
    void StopAllOf(const SceneObject& host);
    // Routines the component started (and the routines they await).
    void StopAllOwnedBy(const Component& owner);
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
    // Marks the routine and its descendants stopped, then destroys what it can.
    void Destroy(uint64_t id);
    // Destroys the frames of stopped chains that are off the stack, innermost first.
    void Reap();
    void DestroyFrame(uint64_t id);
    bool Due(const Record& r, WaitKind phase) const;
    void ResumeKinds(WaitKind phase);
    void Sweep();
    uint64_t ParentOf(uint64_t id) const;
    // The routine, one it awaits (however deep) or one awaiting it is running now.
    bool ChainOnStack(uint64_t id) const;
    template <class Pred> void StopWhere(Pred pred);

    const Clock& _clock;
    uint64_t _nextId = 1;
    std::vector<std::unique_ptr<Record>> _order; // start order
    std::unordered_map<uint64_t, Record*> _records;
    std::unordered_map<void*, uint64_t> _byAddress;
    std::vector<uint64_t> _scratch; // ids of one resume phase
    std::vector<uint64_t> _stack;   // routines being resumed or destroyed, innermost last
    std::vector<uint64_t> _doomed;  // stopped routines whose frames still exist
    int64_t _endEpoch = 0;
    int64_t _fixedEpoch = 0;
    int _depth = 0;
    bool _needsSweep = false;
};

} // namespace engine
