/*
 * Owns the scene objects and runs the hooks of their components. New objects wait in a pending
 * list until AwakePending wakes them; from then on, changes of activity, parent or enabled state
 * pass through Enable and Disable, which keep the hooks paired. The frame passes visit the flat
 * list of behaviours by index. Destruction only sets flags until FlushDestroyed runs the last
 * hooks, tells the systems, clears the registries and frees the memory, in that order, because
 * hooks and systems still need live objects.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/System.h"

namespace engine {
namespace {
// A failing hook is logged and the game goes on.
template <class F> void Guard(const char* hook, Component& c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string(hook) + " of '" + c.Owner().Name() + "' failed: " + e.what());
    } catch (...) {
        EngineLog::Error(std::string(hook) + " of '" + c.Owner().Name() + "' failed");
    }
}
} // namespace

World::~World() {
    DestroyAll();
}

SceneObject& World::Create(std::string name, SceneObject* parent) {
    // The constructor is private and World is a friend, so make_unique could not reach it.
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *obj;
    // Remembers the slot in the object list, so that removal needs no search.
    ref._worldIndex = _objects.size();
    _objects.push_back(std::move(obj));
    if (parent) {
        // Linked directly instead of through SetParent: a new object has no old parent to leave
        // and no hooks to run yet.
        ref._transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&ref._transform);
    } else {
        _roots.push_back(&ref);
    }
    // Awake waits for AwakePending, so the caller can still add components and set fields first.
    _pendingAwake.push_back(&ref);
    return ref;
}

void World::RemoveRoot(SceneObject& obj) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &obj), _roots.end());
}

void World::AddRoot(SceneObject& obj, int index) {
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(_roots.size()))
        _roots.push_back(&obj);
    else
        _roots.insert(_roots.begin() + index, &obj);
}

// Skips inactive objects and those waiting to be freed. Removal reorders the list, so among
// objects of the same name the oldest is not necessarily the one found.
SceneObject* World::FindByName(std::string_view name) const {
    for (auto& o : _objects)
        if (!o->_destroyed && o->_name == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : _objects)
        if (!o->_destroyed && o->_tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : _objects)
        if (!o->_destroyed && o->_tag == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

// Awake runs once, even for a component that is switched off, while OnEnable needs the component
// enabled and its object active in the hierarchy. Both flags are set before their hook, so a
// nested call cannot run it twice.
void World::Enable(Component& c) {
    if (c._destroyed) return;
    if (!c._awake) {
        c._awake = true;
        Guard("Awake", c, [&] { c.Awake(); });
    }
    // Checked after Awake, which may itself have disabled or destroyed the component or its
    // object.
    if (c._enabled && !c._enabledCalled && !c._destroyed && c._owner->ActiveInHierarchy()) {
        c._enabledCalled = true;
        Guard("OnEnable", c, [&] { c.OnEnable(); });
    }
}

void World::Disable(Component& c) {
    // OnDisable runs only to match an earlier OnEnable, so repeated calls do nothing.
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Guard("OnDisable", c, [&] { c.OnDisable(); });
}

// Parents first when activating, children first when deactivating.
void World::SetHooksActive(SceneObject& obj, bool active) {
    // A hook may have moved this object since the walk began: act on its state now.
    if (obj.ActiveInHierarchy() != active) return;
    if (active) {
        // An object not yet woken is left to AwakePending, and its children with it.
        if (!obj._awakened) return;
        // Goes by index because a hook may add components and make the vector reallocate.
        for (size_t i = 0; i < obj._components.size(); ++i) {
            Enable(*obj._components[i]);
            if (!obj.ActiveInHierarchy()) return; // a hook deactivated it again
        }
        // Walks a copy, since hooks may move children in or out of the list.
        auto children = obj._transform._children;
        for (Transform* t : children)
            SetHooksActive(t->_owner, true);
    } else {
        auto children = obj._transform._children;
        for (Transform* t : children)
            SetHooksActive(t->_owner, false);
        for (size_t i = obj._components.size(); i-- > 0;)
            Disable(*obj._components[i]);
        // After the disable hooks, so routines started in them do not outlive the deactivation.
        _routines.StopAllOf(obj);
    }
}

void World::OnActiveChanged(SceneObject& obj, bool wasActive) {
    bool now = obj.ActiveInHierarchy();
    if (now == wasActive) return;
    SetHooksActive(obj, now);
}

// To the hooks, moving an active object under an inactive parent is the same as switching it off,
// and moving it back the same as switching it on.
void World::OnParentChanged(SceneObject& obj, bool wasActive) {
    OnActiveChanged(obj, wasActive);
}

void World::OnComponentAdded(SceneObject& obj, Component& c) {
    _components.push_back(&c);
    // Behaviours get a list of their own, so the frame passes need no cast per component.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) _behaviours.push_back(b);
    // Added by a destroy hook to an object being removed: it goes with the object, unwoken.
    if (_flushing && obj._destroyed) {
        c._destroyed = true;
        return;
    }
    // Added to a live object: creation hooks run at once.
    if (obj._awakened && obj.ActiveInHierarchy()) Enable(c);
}

void World::OnComponentEnabledChanged(Component& c) {
    // Until the object is awake and active only the flag changes; the later activation walk reads
    // it.
    if (!c._owner->_awakened || !c._owner->ActiveInHierarchy()) return;
    if (c._enabled)
        Enable(c);
    else
        Disable(c);
}

void World::AwakePending() {
    // Awake hooks may create more objects, which form the next batch; the loop ends when a batch
    // adds none.
    while (!_pendingAwake.empty()) {
        auto batch = std::move(_pendingAwake);
        _pendingAwake.clear();
        // Mark the whole batch first so children built with their parent wake in tree order.
        for (SceneObject* o : batch)
            o->_awakened = true;
        for (SceneObject* o : batch) {
            if (o->_destroyed) continue;
            SceneObject* p = o->Parent();
            // Children of a batch member are woken through their parent.
            bool parentInBatch = p && std::find(batch.begin(), batch.end(), p) != batch.end();
            // If A, its child B, and C under an older object are all new, walks start at A and C,
            // and B is reached through A. An inactive object is marked as awakened but runs its
            // hooks only when it is activated later.
            if (!parentInBatch && o->ActiveInHierarchy()) SetHooksActive(*o, true);
        }
    }
}

void World::RunStartsAndUpdates() {
    AwakePending();
    // The count is fixed up front, so behaviours added by Start hooks get their own Start in a
    // later pass.
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledCalled && !b->_started && !b->_destroyed) {
            b->_started = true;
            Guard("Start", *b, [&] { b->Start(); });
        }
    }
    // A separate pass, so the Start hooks above have all run before the first Update. Behaviours
    // added meanwhile are counted now but skipped, as they have not started.
    n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledCalled && b->_started && !b->_destroyed)
            Guard("Update", *b, [&] { b->Update(); });
    }
}

void World::RunFixedUpdates() {
    AwakePending();
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_enabledCalled || b->_destroyed) continue;
        // A fixed step can come before the first Update pass, so Start is made up for here; the
        // flag keeps the other pass from repeating it.
        if (!b->_started) {
            b->_started = true;
            Guard("Start", *b, [&] { b->Start(); });
            // Start may have disabled the behaviour.
            if (!b->_enabledCalled) continue;
        }
        Guard("FixedUpdate", *b, [&] { b->FixedUpdate(); });
    }
}

void World::RunLateUpdates() {
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        // Starts nothing itself: a behaviour enabled during the Update pass waits until its Start
        // has run.
        if (b && b->_enabledCalled && b->_started && !b->_destroyed)
            Guard("LateUpdate", *b, [&] { b->LateUpdate(); });
    }
}

void World::ForEachBehaviour(SceneObject& obj, const std::function<void(Behaviour&)>& fn) {
    // The size is read again each turn, so an enabled behaviour added by the callback is visited
    // in the same call.
    for (size_t i = 0; i < obj._components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(obj._components[i].get());
        if (b && b->_enabledCalled && !b->_destroyed) Guard("event", *b, [&] { fn(*b); });
    }
}

void World::BroadcastPause(bool paused) {
    size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        // Does not ask for _started, so an enabled behaviour hears of a pause even before its
        // Start.
        if (b && b->_enabledCalled && !b->_destroyed)
            Guard("OnApplicationPause", *b, [&] { b->OnApplicationPause(paused); });
    }
}

void World::MarkDestroyed(SceneObject& obj) {
    if (obj._destroyed) return;
    std::vector<SceneObject*> sub;
    // Marks the whole subtree at once, so lookups and frame passes skip it from now on, while the
    // memory stays valid until the flush.
    obj.CollectSubtree(sub);
    for (SceneObject* o : sub)
        o->_destroyed = true;
    _destroyPending = true;
}

void World::MarkDestroyed(Component& c) {
    c._destroyed = true;
    _destroyPending = true;
}

void World::FlushDestroyed(const std::vector<EngineSystem*>& systems) {
    // A hook that asks for a flush returns at once; what it marked is handled by the next round of
    // the outer call.
    if (_flushing) return;
    _flushing = true;
    for (int round = 0; _destroyPending && round < 16; ++round) {
        // Cleared before the hooks run, so that anything they destroy sets it again and brings
        // another round. If marks remain after the last round, the flag stays set for the next
        // call.
        _destroyPending = false;
        // Hooks first, children before parents, components in reverse order.
        std::vector<SceneObject*> doomed;
        for (auto& o : _objects) {
            SceneObject* p = o->Parent();
            // Only the topmost destroyed object starts a walk, so nothing is collected twice. A
            // with child B gives A, B, and the reverse loops below then treat B before A.
            if (o->_destroyed && !(p && p->_destroyed)) o->CollectSubtree(doomed);
        }
        std::vector<Component*> doomedComponents;
        // Only components whose object stays; the others go along with their object.
        for (Component* c : _components)
            if (c && c->_destroyed && !c->_owner->_destroyed) doomedComponents.push_back(c);
        for (size_t i = doomed.size(); i-- > 0;) {
            SceneObject& o = *doomed[i];
            // Also those created under or moved into a destroyed object this frame.
            o._destroyed = true;
            for (size_t k = o._components.size(); k-- > 0;) {
                Component& c = *o._components[k];
                c._destroyed = true;
                Disable(c);
                // OnDestroy matches Awake: a component that never woke gets none, and the second
                // flag keeps it to one call.
                if (c._awake && !c._destroyHookRan) {
                    c._destroyHookRan = true;
                    Guard("OnDestroy", c, [&] { c.OnDestroy(); });
                }
            }
            _routines.StopAllOf(o);
        }
        for (Component* c : doomedComponents) {
            Disable(*c);
            if (c->_awake && !c->_destroyHookRan) {
                c->_destroyHookRan = true;
                Guard("OnDestroy", *c, [&] { c->OnDestroy(); });
            }
            // Its routines may refer to it: they go before its memory does.
            _routines.StopAllOwnedBy(*c);
        }
        // Systems are told after the destroy hooks, while the objects can still be read.
        for (size_t i = doomed.size(); i-- > 0;)
            for (EngineSystem* s : systems)
                s->OnObjectRemoved(*doomed[i]);

        // Drop the registry entries, then free (children first). Components destroyed by the
        // hooks above on objects that stay get their own hooks in the next round.
        std::sort(doomedComponents.begin(), doomedComponents.end());
        // Reads flags and owners through the pointers, so the registries must be filtered before
        // anything is freed. The binary search depends on the sort just above.
        auto gone = [&](Component* c) {
            return c->_destroyed &&
                   (c->_owner->_destroyed ||
                    std::binary_search(doomedComponents.begin(), doomedComponents.end(), c));
        };
        _components.erase(std::remove_if(_components.begin(), _components.end(), gone),
                          _components.end());
        _behaviours.erase(std::remove_if(_behaviours.begin(), _behaviours.end(),
                                         [&](Behaviour* b) { return gone(b); }),
                          _behaviours.end());
        // A pointer left here would dangle at the next AwakePending.
        _pendingAwake.erase(std::remove_if(_pendingAwake.begin(), _pendingAwake.end(),
                                           [](SceneObject* o) { return o->_destroyed; }),
                            _pendingAwake.end());
        for (Component* c : doomedComponents) {
            auto& list = c->_owner->_components;
            // Erasing the owning pointer frees the component.
            list.erase(
                std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                list.end());
        }
        for (size_t i = doomed.size(); i-- > 0;) {
            SceneObject* o = doomed[i];
            // Children attached by the hooks above were not in this round: they become roots
            // and go in the next one.
            auto late = o->_transform._children;
            // Loops over a copy, because detaching edits the child list itself.
            for (Transform* t : late) {
                t->DetachFromParent();
                AddRoot(t->_owner);
                MarkDestroyed(t->_owner);
            }
            o->_transform.DetachFromParent();
            size_t idx = o->_worldIndex;
            if (idx != _objects.size() - 1) {
                // The last object fills the gap, so removal takes constant time: removing slot 2
                // of 5 moves the object from slot 4 to 2 and updates its index.
                std::swap(_objects[idx], _objects.back());
                _objects[idx]->_worldIndex = idx;
            }
            // Frees the object together with the components it still owns.
            _objects.pop_back();
        }
    }
    _flushing = false;
}

// Only roots are asked, so a persistent flag on a child does not save it when its root goes.
void World::DestroyNonPersistent() {
    auto roots = _roots;
    for (SceneObject* r : roots)
        if (!r->_persistent) r->Destroy();
}

void World::DestroyAll() {
    // Ignores persistence, and repeats because destroy hooks may create objects; the limit ends it
    // if they never stop.
    for (int round = 0; !_objects.empty() && round < 16; ++round) {
        auto roots = _roots;
        for (SceneObject* r : roots)
            r->Destroy();
        // No systems are passed, so none hears of these removals.
        FlushDestroyed({});
    }
}

} // namespace engine
