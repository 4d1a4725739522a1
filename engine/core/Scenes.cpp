/*
 * Keeps scene builders by name and swaps scenes in two steps. Load only records a name;
 * ProcessPending later hands it to LoadNow, which empties the world of non-persistent objects,
 * runs the builder, wakes the new objects and then tells the listeners. The active name changes
 * only in LoadNow, so until then callers still see the old one. The Scenes functions forward to
 * the current engine's manager.
 */
#include "engine/core/Scenes.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> out;
    for (auto& [n, b] : _builders)
        out.push_back(n);
    return out;
}

bool SceneManager::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        EngineLog::Error("scene '" + name + "' is not registered; staying in '" + _active + "'");
        return false;
    }
    // A second Load before the queue is processed overwrites the first, so the last name wins.
    _pending = name;
    return true;
}

void SceneManager::ReloadActive() {
    if (!_active.empty()) Load(_active);
}

void SceneManager::ProcessPending() {
    if (_pending.empty()) return;
    std::string name = std::move(_pending);
    // Cleared before loading, so a Load called from a hook or a builder queues the next scene
    // instead of being wiped afterwards. A moved-from string has no guaranteed content, hence the
    // explicit clear.
    _pending.clear();
    LoadNow(name);
}

void SceneManager::LoadNow(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        EngineLog::Error("scene '" + name + "' is not registered; staying in '" + _active + "'");
        return;
    }
    // Destroy hooks may spawn objects of their own; those belong to the old scene too.
    for (int round = 0; round < 16; ++round) {
        _world.DestroyNonPersistent();
        if (_flush) _flush();
        const auto& roots = _world.Roots();
        // Ends as soon as only persistent roots remain; the round limit stops hooks that spawn
        // objects without end.
        if (std::none_of(roots.begin(), roots.end(), [](auto* r) { return !r->Persistent(); }))
            break;
    }
    GiveBackFreePages();
    // Set before the builder runs, so the builder already sees its own scene as active.
    _active = name;
    ++_loadCount;
    try {
        it->second();
    } catch (const std::exception& e) {
        EngineLog::Error("building scene '" + name + "' failed: " + e.what());
    }
    // Objects built before a caught exception stay, and are woken here like those of a complete
    // scene.
    _world.AwakePending();
    _loaded.ForEach([&](const auto& fn) { fn(name); });
}

Subscription SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
    return _loaded.Subscribe(std::move(fn));
}

void SceneManager::AddLoadedListener(const Object& owner,
                                     std::function<void(const std::string&)> fn) {
    _loaded.Add(owner, std::move(fn));
}

void Scenes::Register(const std::string& name, SceneBuilder builder) {
    Engine::Current().GetScenes().Register(name, std::move(builder));
}
bool Scenes::Load(const std::string& name) {
    return Engine::Current().GetScenes().Load(name);
}
void Scenes::ReloadActive() {
    Engine::Current().GetScenes().ReloadActive();
}
const std::string& Scenes::ActiveName() {
    return Engine::Current().GetScenes().ActiveName();
}

} // namespace engine
