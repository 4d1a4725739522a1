#pragma once
// Scene registry: a scene is a builder function that creates its objects. Loads happen at
// the end of the frame and replace every object that is not persistent.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Listeners.h"

namespace engine {

class World;

using SceneBuilder = std::function<void()>;

class SceneManager {
  public:
    // `flush` removes destroyed objects (with the systems' removal hooks).
    SceneManager(World& world, std::function<void()> flush)
        : _world(world), _flush(std::move(flush)) {}

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) != 0; }
    std::vector<std::string> RegisteredNames() const;

    // Queues a load for the end of the frame; an unknown name logs an error and keeps the
    // current scene. Returns false for an unknown name.
    bool Load(const std::string& name);
    void ReloadActive();
    const std::string& ActiveName() const { return _active; }
    bool LoadPending() const { return !_pending.empty(); }

    // Builds the scene now (used once at start and by the frame loop).
    void LoadNow(const std::string& name);
    // Runs the queued load, if any.
    void ProcessPending();

    // Called after each scene was built and its creation hooks ran, with its name: while the
    // returned subscription is kept, or while `owner` exists.
    [[nodiscard]] Subscription AddLoadedListener(std::function<void(const std::string&)> fn);
    void AddLoadedListener(const Object& owner, std::function<void(const std::string&)> fn);
    int LoadCount() const { return _loadCount; }

  private:
    World& _world;
    std::function<void()> _flush;
    std::map<std::string, SceneBuilder> _builders;
    std::string _active;
    std::string _pending;
    int _loadCount = 0;
    ListenerList<const std::string&> _loaded;
};

// Static access through the current engine.
class Scenes {
  public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Load(const std::string& name);
    static void ReloadActive();
    static const std::string& ActiveName();
};

} // namespace engine
