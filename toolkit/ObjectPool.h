#pragma once
// Inactive copies of template objects kept by key, so frequently spawned objects are reused
// instead of created and destroyed. Objects are created on demand only, never ahead.
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/SceneObject.h"

namespace Orra::Ember {

struct ObjectInfo {
    std::string objectKey;
    engine::Template objectTemplate;
};

// Marks an object the pool created, with the key it returns to.
class PoolInfo : public engine::Component {
  public:
    explicit PoolInfo(std::string key = {}) : poolKey(std::move(key)) {}
    std::string poolKey;
};

class ObjectPool {
  public:
    // Replaces every registration with these; a key given twice is an error
    // (std::invalid_argument).
    static void Initialize(const std::vector<ObjectInfo>& templateObjectInfos);
    // Adds one registration; an already registered key is an error.
    static void Initialize(const ObjectInfo& info);

    // The oldest pooled object of the key, activated, or a new copy of its template when
    // none waits. An unregistered key is an error (std::invalid_argument).
    static engine::SceneObject& Get(const std::string& keyTemplate);
    // Under parent, keeping the world placement.
    static engine::SceneObject& Get(const std::string& keyTemplate, engine::SceneObject& parent);
    // At a world position and rotation.
    static engine::SceneObject& Get(const std::string& keyTemplate, engine::Vec3 position,
                                    engine::Quat rotation);
    static engine::SceneObject& Get(const std::string& keyTemplate, engine::Vec3 position,
                                    engine::Quat rotation, engine::SceneObject& parent);

    // Appends an object to the key's pool as it is (not deactivated); unknown keys do nothing.
    static void InsertToPool(engine::SceneObject& objectToInstantiate,
                             const std::string& keyTemplate);
    // Returns a pooled object to its pool and deactivates it; an object the pool did not make
    // (or whose key is no longer registered) is destroyed with a warning.
    static void Deactivate(engine::SceneObject& gameObject);

    static size_t PooledCount(const std::string& keyTemplate);

  private:
    enum class Placement { Plain, Parent, Pose, PoseParent };
    static engine::SceneObject& Take(const std::string& key, Placement how, engine::Vec3 position,
                                     engine::Quat rotation, engine::SceneObject* parent);
    static void Append(std::deque<engine::ObjectRef<engine::SceneObject>>& pool,
                       engine::SceneObject& obj);

    // The registrations and pools of this run, kept with the engine.
    struct State {
        std::unordered_map<std::string, engine::Template> templateDictionary;
        // Oldest first.
        std::unordered_map<std::string, std::deque<engine::ObjectRef<engine::SceneObject>>>
            objectPools;
    };
    static State& Pools();
};

} // namespace Orra::Ember
