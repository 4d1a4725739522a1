#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_active = nullptr;
// Waits for seconds allow for float drift: a 0.25 s wait at 60 fps takes 15 frames.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

RoutineScheduler* RoutineScheduler::Active() {
    return g_active;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, SceneObject& host, Component* owner) {
    if (!routine.Valid()) return {};
    auto rec = std::make_unique<Record>();
    rec->id = _nextId++;
    rec->handle = routine.Release();
    rec->host = ObjectRef<SceneObject>(&host);
    rec->owner = ObjectRef<Component>(owner);
    Record& r = *rec;
    uint64_t id = r.id;
    _records[id] = &r;
    _byAddress[r.handle.address()] = id;
    _order.push_back(std::move(rec));
    Resume(r);
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

uint64_t RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    auto pit = _byAddress.find(parent.address());
    if (pit == _byAddress.end()) {
        child.destroy();
        return 0;
    }
    Record* p = _records[pit->second];
    // The awaiting routine was stopped on its way to this wait: the child never starts.
    if (p->stopped) {
        child.destroy();
        return 0;
    }
    auto rec = std::make_unique<Record>();
    rec->id = _nextId++;
    rec->handle = child;
    rec->host = p->host;
    rec->owner = p->owner;
    rec->parent = p->id;
    Record& r = *rec;
    uint64_t id = r.id;
    _records[id] = &r;
    _byAddress[child.address()] = id;
    _order.push_back(std::move(rec));
    Resume(r);
    return IsRunning({id}) ? id : 0;
}

bool RoutineScheduler::IsStopped(Routine::Handle h) const {
    auto it = _byAddress.find(h.address());
    if (it == _byAddress.end()) return true;
    auto r = _records.find(it->second);
    return r == _records.end() || r->second->stopped;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = _records.find(handle.id);
    return it != _records.end() && !it->second->stopped;
}

void RoutineScheduler::Resume(Record& r) {
    if (r.stopped) return;
    RoutineScheduler* prev = g_active;
    g_active = this;
    ++_depth;
    _stack.push_back(r.id);
    r.handle.promise().wait = {};
    r.handle.resume();
    _stack.pop_back();
    --_depth;
    g_active = prev;
    uint64_t id = r.id;
    if (r.stopped) {
        Destroy(id);
        return;
    }
    if (r.handle.done()) {
        if (auto err = r.handle.promise().error) {
            std::string host = r.host ? r.host->Name() : std::string("?");
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                EngineLog::Error("routine on '" + host + "' failed: " + e.what());
            } catch (...) {
                EngineLog::Error("routine on '" + host + "' failed");
            }
        }
        Finish(id);
    }
}

void RoutineScheduler::Finish(uint64_t id) {
    auto it = _records.find(id);
    if (it == _records.end()) return;
    uint64_t parent = it->second->parent;
    Destroy(id);
    auto pit = _records.find(parent);
    if (pit != _records.end()) {
        Record& p = *pit->second;
        auto& w = p.handle.promise().wait;
        if (w.kind == WaitKind::Child && w.child == id) Resume(p);
    }
}

void RoutineScheduler::Destroy(uint64_t id) {
    auto it = _records.find(id);
    if (it == _records.end()) return;
    it->second->stopped = true;
    // Children go with their parent.
    std::vector<uint64_t> children;
    for (auto& [cid, c] : _records)
        if (c->parent == id) children.push_back(cid);
    for (uint64_t c : children)
        Destroy(c);
    // The children's cleanup runs game code, which may have ended this routine already.
    it = _records.find(id);
    if (it == _records.end()) return;
    Record& r = *it->second;
    // Running right now (it stopped itself, or a child stopped it): Resume() finishes the job
    // once it has suspended.
    if (IsOnStack(r)) return;
    // Unlisted before the frame goes: its locals' destructors may start or stop routines.
    Routine::Handle h = std::exchange(r.handle, {});
    _byAddress.erase(h.address());
    _records.erase(it);
    _needsSweep = true;
    h.destroy();
    if (_depth == 0) Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.IsValid()) Destroy(handle.id);
}

void RoutineScheduler::StopAllOf(const SceneObject& host) {
    std::vector<uint64_t> ids;
    for (auto& [id, r] : _records)
        if (r->host.RawSlot() == host.Slot() && r->host.RawGeneration() == host.Generation())
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids)
        Destroy(id);
}

void RoutineScheduler::StopAll() {
    std::vector<uint64_t> ids;
    for (auto& [id, r] : _records)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids)
        Destroy(id);
    Sweep();
}

bool RoutineScheduler::Due(const Record& r, WaitKind phase) const {
    const WaitState& w = r.handle.promise().wait;
    switch (w.kind) {
    case WaitKind::GameSeconds:
        return phase == WaitKind::NextFrame && w.setFrame < _clock.frameCount &&
               _clock.gameTime + kTimeEpsilon >= w.until;
    case WaitKind::RealSeconds:
        return phase == WaitKind::NextFrame && w.setFrame < _clock.frameCount &&
               _clock.realTime + kTimeEpsilon >= w.until;
    case WaitKind::NextFrame:
        return phase == WaitKind::NextFrame && w.setFrame < _clock.frameCount;
    case WaitKind::Predicate:
        return phase == WaitKind::NextFrame && w.setFrame < _clock.frameCount && w.predicate &&
               w.predicate();
    case WaitKind::EndOfFrame:
        return phase == WaitKind::EndOfFrame && w.setFrame < _endEpoch;
    case WaitKind::FixedStep:
        return phase == WaitKind::FixedStep && w.setFrame < _fixedEpoch;
    default:
        return false;
    }
}

void RoutineScheduler::ResumeKinds(WaitKind phase) {
    // A member buffer keeps frames free of allocations once it has grown.
    std::vector<uint64_t> ids = std::move(_scratch);
    ids.clear();
    for (auto& r : _order)
        if (!r->stopped) ids.push_back(r->id);
    for (uint64_t id : ids) {
        auto it = _records.find(id);
        if (it == _records.end()) continue;
        Record& r = *it->second;
        if (r.stopped) continue;
        // Never resume on behalf of an object that is gone or going.
        SceneObject* host = r.host.Get();
        if (!host || host->IsDestroyed() || (r.owner.IsSet() && !r.owner)) {
            Destroy(id);
            continue;
        }
        // A predicate is game code: while it runs, the routine counts as running, so a stop
        // from inside it waits until it has returned.
        bool predicate = r.handle.promise().wait.kind == WaitKind::Predicate;
        if (predicate) {
            ++_depth;
            _stack.push_back(id);
        }
        bool due = false, failed = false;
        try {
            due = Due(r, phase);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("routine wait condition failed: ") + e.what());
            failed = true;
        } catch (...) {
            EngineLog::Error("routine wait condition failed");
            failed = true;
        }
        if (predicate) {
            _stack.pop_back();
            --_depth;
        }
        if (failed || r.stopped) {
            Destroy(id);
            continue;
        }
        if (due) Resume(r);
    }
    _scratch = std::move(ids);
    Sweep();
}

void RoutineScheduler::ResumeUpdate() {
    ResumeKinds(WaitKind::NextFrame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ++_endEpoch;
    ResumeKinds(WaitKind::EndOfFrame);
}
void RoutineScheduler::ResumeFixedStep() {
    ++_fixedEpoch;
    ResumeKinds(WaitKind::FixedStep);
}

void RoutineScheduler::Sweep() {
    if (!_needsSweep || _depth > 0) return;
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [](const std::unique_ptr<Record>& r) { return !r->handle; }),
                 _order.end());
    _needsSweep = false;
}

bool RoutineScheduler::IsOnStack(const Record& r) const {
    return std::find(_stack.begin(), _stack.end(), r.id) != _stack.end();
}

} // namespace engine
