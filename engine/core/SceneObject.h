#pragma once
// Scene objects: a name, tag, layer, active flag, a transform and owned components.
// Objects are created under a parent and destroyed with their subtree at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct RoutineHandle;
class Routine;

class SceneObject : public Object {
  public:
    // Creates an object in the current engine's world (under `parent`, or at the root).
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const { return _transform.ParentObject(); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Runs enable/disable hooks on the subtree whose effective state changes; deactivation
    // stops the routines hosted there.
    void SetActive(bool active);

    // Destroys this object and its subtree at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    // Kept alive across scene loads (only root objects).
    void SetPersistent(bool persistent) { _persistent = persistent; }
    bool Persistent() const { return _persistent; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Destroys one component at the end of the frame.
    void RemoveComponent(Component& component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Routines hosted here stop when this object is destroyed or deactivated; those with an
    // owner also stop when the owner is destroyed (and never start on a destroyed owner).
    RoutineHandle StartRoutine(Routine routine, Component* owner = nullptr);
    void StopRoutine(RoutineHandle handle);
    // Every routine hosted here or owned by one of the components.
    void StopAllRoutines();
    // Only the routines the component started.
    void StopRoutinesOwnedBy(const Component& owner);

    // Depth-first search of the subtree by name ("a/b" walks children by path).
    SceneObject* Find(std::string_view path) const;

    ~SceneObject() override;

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit SceneObject(World& world, std::string name);
    void AttachComponent(std::unique_ptr<Component> c);
    void CollectSubtree(std::vector<SceneObject*>& out);

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _persistent = false;
    bool _awakened = false;
    size_t _worldIndex = 0;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

// A template builds an object under a parent; "create a copy" calls it.
using Template = std::function<SceneObject&(SceneObject* parent)>;
// Builds the template's object and runs its creation hooks at once.
SceneObject& Instantiate(const Template& tpl, SceneObject* parent = nullptr);

// Layer names (32 layers); unknown names map to -1.
class Layers {
  public:
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
};

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < _transform.ChildCount(); ++i)
        if (auto* t = _transform.Child(i).Owner().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    GetComponents<T>(out);
    for (size_t i = 0; i < _transform.ChildCount(); ++i) {
        auto sub = _transform.Child(i).Owner().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

} // namespace engine
