#pragma once
// Owns every scene object, runs their hooks in the engine's order and removes destroyed ones
// at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class RoutineScheduler;
class EngineSystem;

class World {
  public:
    explicit World(RoutineScheduler& routines) : _routines(routines) {}
    ~World();

    SceneObject& Create(std::string name, SceneObject* parent);
    // Root objects in their order.
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }
    // First object anywhere with this name / tag (active ones only).
    SceneObject* FindByName(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindComponent() const {
        for (auto* b : _components)
            if (auto* t = dynamic_cast<T*>(b); t && !b->IsDestroyed() && b->IsActiveAndEnabled())
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (auto* b : _components)
            if (auto* t = dynamic_cast<T*>(b); t && !b->IsDestroyed() && b->IsActiveAndEnabled())
                out.push_back(t);
        return out;
    }

    // Creation hooks of objects built since the last call (parents first).
    void AwakePending();
    // Frame steps.
    void RunStartsAndUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    // Removes destroyed objects and components (destroy hooks first, children first).
    void FlushDestroyed(const std::vector<EngineSystem*>& systems);
    // Destroys every root that is not persistent (scene change).
    void DestroyNonPersistent();
    void DestroyAll();

    // Calls fn on every live behaviour of the object whose hooks may run now.
    static void ForEachBehaviour(SceneObject& obj, const std::function<void(Behaviour&)>& fn);
    // Delivers application pause/resume.
    void BroadcastPause(bool paused);

    // Internal: used by SceneObject and Component.
    void OnActiveChanged(SceneObject& obj, bool wasActive);
    void OnComponentAdded(SceneObject& obj, Component& c);
    void OnComponentEnabledChanged(Component& c);
    void MarkDestroyed(SceneObject& obj);
    void MarkDestroyed(Component& c);
    void OnParentChanged(SceneObject& obj, bool wasActive);
    void RemoveRoot(SceneObject& obj);
    void AddRoot(SceneObject& obj, int index = -1);
    std::vector<SceneObject*>& MutableRoots() { return _roots; }
    RoutineScheduler& Routines() { return _routines; }

  private:
    void SetHooksActive(SceneObject& obj, bool active);
    void Enable(Component& c);
    void Disable(Component& c);

    RoutineScheduler& _routines;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _pendingAwake;
    std::vector<Component*> _components; // every live component, in creation order
    std::vector<Behaviour*> _behaviours; // every live behaviour, in creation order
    bool _destroyPending = false;
    bool _flushing = false;
};

} // namespace engine
