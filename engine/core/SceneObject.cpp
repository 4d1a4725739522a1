/*
 * Forwards most lifecycle work to the World that holds the object: creation, activation,
 * destruction and routines all pass through it, while name searches walk the transform tree here.
 * Active and destroyed are plain flags that take effect at once; the world runs the hooks that
 * follow from them. Instantiate adds a wake-up step to a template call. The layer functions at the
 * end work on one table of names shared by the whole process.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : _world(world), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Engine::Current().GetWorld().Create(std::move(name), parent);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (!o->_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Read before the flag flips, because the world compares it with the new state: under an
    // inactive parent both are false, so the flag changes and no hook runs.
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    _world.OnActiveChanged(*this, was);
}

void SceneObject::Destroy() {
    _world.MarkDestroyed(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c) {
    // The owner must be set before the world hears of the component, since that call can run Awake
    // at once.
    c->_owner = this;
    Component& ref = *c;
    _components.push_back(std::move(c));
    _world.OnComponentAdded(*this, ref);
}

void SceneObject::RemoveComponent(Component& component) {
    _world.MarkDestroyed(component);
}

RoutineHandle SceneObject::StartRoutine(Routine routine, Component* owner) {
    // Destroy sets the flag at once, so a doomed object refuses new routines even before it is
    // removed.
    if (_destroyed || !ActiveInHierarchy()) {
        EngineLog::Warning("routine not started: host '" + _name + "' is inactive or destroyed");
        return {};
    }
    if (owner && owner->IsDestroyed()) {
        EngineLog::Warning("routine not started: its owner on '" + _name + "' is destroyed");
        return {};
    }
    return _world.Routines().Start(std::move(routine), *this, owner);
}

void SceneObject::StopRoutine(RoutineHandle handle) {
    _world.Routines().Stop(handle);
}
void SceneObject::StopAllRoutines() {
    _world.Routines().StopAllOf(*this);
}
void SceneObject::StopRoutinesOwnedBy(const Component& owner) {
    _world.Routines().StopAllOwnedBy(owner);
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (Transform* c : _transform.Children())
        c->Owner().CollectSubtree(out);
}

// With "a/b", each direct child named "a" is asked in turn for "b", so a second "a" is tried when
// the first has none. The last segment is searched at any depth, so "a/b" also finds a/x/b.
SceneObject* SceneObject::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : _transform.Children()) {
        SceneObject& o = c->Owner();
        if (o._name == head) {
            if (slash == std::string_view::npos) return &o;
            if (auto* f = o.Find(path.substr(slash + 1))) return f;
        }
    }
    // A path with a slash must start at a direct child; only a bare name goes on to deeper levels.
    if (slash != std::string_view::npos) return nullptr;
    for (Transform* c : _transform.Children())
        if (auto* f = c->Owner().Find(path)) return f;
    return nullptr;
}

SceneObject& Instantiate(const Template& tpl, SceneObject* parent) {
    SceneObject& obj = tpl(parent);
    // Wakes everything still pending in the world, not just the object built here.
    Engine::Current().GetWorld().AwakePending();
    return obj;
}

namespace {
// Does no range check: callers pass 0 to 31 only.
std::string& LayerName(int layer) {
    static std::string names[32] = {"Default", "TransparentFX", "Ignore Raycast",
                                    "",        "Water",         "UI"};
    return names[layer];
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Slots past the initialisers start out empty, so an empty name would match one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (LayerName(i) == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerName(layer) : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) LayerName(layer) = std::move(name);
}

} // namespace engine
