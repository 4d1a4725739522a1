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
    // Stopped while it ran (by itself, by a routine it awaits or one it started): its chain
    // may be off the stack now.
    if (r.stopped) {
        Reap();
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
        return;
    }
    if (!_doomed.empty()) Reap();
}

void RoutineScheduler::Finish(uint64_t id) {
    auto it = _records.find(id);
    if (it == _records.end()) return;
    uint64_t parent = it->second->parent;
    // Its body is over and nothing awaits below it: only the frame itself is left.
    DestroyFrame(id);
    auto pit = _records.find(parent);
    if (pit != _records.end()) {
        Record& p = *pit->second;
        if (!p.stopped && p.handle.promise().wait.kind == WaitKind::Child &&
            p.handle.promise().wait.child == id)
            Resume(p);
    }
    if (!_doomed.empty()) Reap();
}

void RoutineScheduler::Destroy(uint64_t id) {
    auto it = _records.find(id);
    if (it == _records.end()) return;
    if (!it->second->stopped) _doomed.push_back(id);
    // The routines it awaits go with it.
    std::vector<uint64_t> marking{id};
    while (!marking.empty()) {
        uint64_t cur = marking.back();
        marking.pop_back();
        _records[cur]->stopped = true;
        for (auto& [cid, c] : _records)
            if (c->parent == cur && c->handle) marking.push_back(cid);
    }
    Reap();
    Sweep();
}

void RoutineScheduler::Reap() {
    for (size_t i = 0; i < _doomed.size();) {
        uint64_t id = _doomed[i];
        if (!_records.count(id)) {
            _doomed.erase(_doomed.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (ChainOnStack(id)) {
            ++i;
            continue;
        }
        // Innermost first: a child may still refer to its parent's locals as it goes.
        uint64_t leaf = id;
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (auto& [cid, c] : _records)
                if (c->parent == leaf) {
                    leaf = cid;
                    deeper = true;
                    break;
                }
        }
        DestroyFrame(leaf);
        i = 0; // its cleanup ran game code, which may have stopped or ended others
    }
}

void RoutineScheduler::DestroyFrame(uint64_t id) {
    auto it = _records.find(id);
    if (it == _records.end()) return;
    Record& r = *it->second;
    r.stopped = true;
    // Its locals' destructors are game code: while they run, the chain counts as running, so
    // a stop from in there leaves the routines above it for later.
    ++_depth;
    _stack.push_back(id);
    r.handle.destroy();
    _stack.pop_back();
    --_depth;
    _byAddress.erase(r.handle.address());
    r.handle = {};
    _records.erase(id);
    _needsSweep = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.IsValid()) Destroy(handle.id);
}

template <class Pred> void RoutineScheduler::StopWhere(Pred pred) {
    std::vector<uint64_t> ids;
    for (auto& [id, r] : _records)
        if (pred(*r)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids)
        Destroy(id);
}

void RoutineScheduler::StopAllOf(const SceneObject& host) {
    StopWhere([&](const Record& r) {
        if (r.host.RawSlot() == host.Slot() && r.host.RawGeneration() == host.Generation())
            return true;
        Component* owner = r.owner.Get();
        return owner && &owner->Owner() == &host;
    });
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    StopWhere([&](const Record& r) {
        return r.owner.RawSlot() == owner.Slot() && r.owner.RawGeneration() == owner.Generation();
    });
}

void RoutineScheduler::StopAll() {
    StopWhere([](const Record&) { return true; });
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
        Component* owner = r.owner.Get();
        if (!host || host->IsDestroyed() || (r.owner.IsSet() && (!owner || owner->IsDestroyed()))) {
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

uint64_t RoutineScheduler::ParentOf(uint64_t id) const {
    auto it = _records.find(id);
    return it == _records.end() ? 0 : it->second->parent;
}

bool RoutineScheduler::ChainOnStack(uint64_t id) const {
    for (uint64_t s : _stack) {
        for (uint64_t a = s; a; a = ParentOf(a))
            if (a == id) return true; // itself, or a routine it awaits
        for (uint64_t a = ParentOf(id); a; a = ParentOf(a))
            if (a == s) return true; // a routine awaiting it
    }
    return false;
}

} // namespace engine
