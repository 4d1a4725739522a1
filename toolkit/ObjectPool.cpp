/*
 * Hands out scene objects by key, reusing returned ones before copying a template. Registration
 * gives a key both a template and an empty queue, and has to come before the first Get for that
 * key. The Get overloads only choose a placement and meet in Take, which stamps new copies with a
 * PoolInfo; Deactivate reads that stamp to find the queue to return to. All of it works on one
 * State held by the engine.
 */
#include "toolkit/ObjectPool.h"

#include <stdexcept>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace Orra::Ember {

ObjectPool::State& ObjectPool::Pools() {
    return engine::EngineState<State>();
}

void ObjectPool::Initialize(const std::vector<ObjectInfo>& templateObjectInfos) {
    // Clearing forgets the waiting objects without destroying them. Copies still in use keep their
    // PoolInfo, so they can return later if their key is registered again.
    Pools().templateDictionary.clear();
    Pools().objectPools.clear();
    for (const ObjectInfo& info : templateObjectInfos)
        Initialize(info);
}

void ObjectPool::Initialize(const ObjectInfo& info) {
    auto& [templateDictionary, objectPools] = Pools();
    // Checked first because emplace would silently keep the old template.
    if (templateDictionary.count(info.objectKey))
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    info.objectKey);
    templateDictionary.emplace(info.objectKey, info.objectTemplate);
    // Both maps get the key together, which is why Take can index objectPools once the template is
    // found.
    objectPools.emplace(info.objectKey, std::deque<engine::ObjectRef<engine::SceneObject>>{});
}

engine::SceneObject& ObjectPool::Get(const std::string& keyTemplate) {
    return Take(keyTemplate, Placement::Plain, {}, {}, nullptr);
}
engine::SceneObject& ObjectPool::Get(const std::string& keyTemplate, engine::SceneObject& parent) {
    return Take(keyTemplate, Placement::Parent, {}, {}, &parent);
}
engine::SceneObject& ObjectPool::Get(const std::string& keyTemplate, engine::Vec3 position,
                                     engine::Quat rotation) {
    return Take(keyTemplate, Placement::Pose, position, rotation, nullptr);
}
engine::SceneObject& ObjectPool::Get(const std::string& keyTemplate, engine::Vec3 position,
                                     engine::Quat rotation, engine::SceneObject& parent) {
    return Take(keyTemplate, Placement::PoseParent, position, rotation, &parent);
}

engine::SceneObject& ObjectPool::Take(const std::string& key, Placement how, engine::Vec3 position,
                                      engine::Quat rotation, engine::SceneObject* parent) {
    auto& [templateDictionary, objectPools] = Pools();
    auto tpl = templateDictionary.find(key);
    if (tpl == templateDictionary.end())
        throw std::invalid_argument("No object type " + key + " is found in object pool.");
    auto& pool = objectPools[key];
    // Pooled objects can be destroyed behind the pool's back (a scene change): skip them.
    while (!pool.empty() && (!pool.front() || pool.front()->IsDestroyed()))
        pool.pop_front();

    // Nothing usable waits, so a copy is made. Only the front of the queue was cleared of
    // destroyed entries; those further back go when they reach it.
    if (pool.empty()) {
        engine::SceneObject* obj = nullptr;
        switch (how) {
        case Placement::Plain:
        case Placement::Pose:
            obj = &engine::Instantiate(tpl->second, nullptr);
            break;
        case Placement::Parent:
            obj = &engine::Instantiate(tpl->second, nullptr);
            obj->GetTransform().SetParent(&parent->GetTransform(), true);
            break;
        case Placement::PoseParent:
            obj = &engine::Instantiate(tpl->second, parent);
            break;
        }
        // Without this stamp Deactivate would destroy the object instead of pooling it.
        obj->AddComponent<PoolInfo>(key);
        if (how == Placement::Pose || how == Placement::PoseParent) {
            obj->GetTransform().SetPosition(position);
            obj->GetTransform().SetRotation(rotation);
        }
        return *obj;
    }

    // The loop above left a live object in front. The reference is to the object, not to the queue
    // entry, so popping does not disturb it.
    engine::SceneObject& obj = *pool.front().Get();
    pool.pop_front();
    engine::Transform& t = obj.GetTransform();
    switch (how) {
    case Placement::Plain:
        // A reused object keeps the parent and pose it was returned with.
        obj.SetActive(true);
        break;
    case Placement::Parent:
        obj.SetActive(true);
        t.SetParent(&parent->GetTransform(), true);
        break;
    case Placement::Pose:
        // Placed before activation, so code that runs on activation finds the new pose.
        t.SetPosition(position);
        t.SetRotation(rotation);
        obj.SetActive(true);
        break;
    case Placement::PoseParent:
        t.SetPosition(position);
        t.SetRotation(rotation);
        t.SetParent(&parent->GetTransform(), true);
        obj.SetActive(true);
        break;
    }
    return obj;
}

void ObjectPool::Append(std::deque<engine::ObjectRef<engine::SceneObject>>& pool,
                        engine::SceneObject& obj) {
    // Returned twice, an object would later come out of the pool twice while in use once.
    engine::ObjectRef<engine::SceneObject> ref(obj);
    // The scan is linear in the queue length, and a repeat keeps its earlier place in line.
    for (const auto& r : pool)
        if (r == ref) return;
    pool.push_back(ref);
}

void ObjectPool::InsertToPool(engine::SceneObject& objectToInstantiate,
                              const std::string& keyTemplate) {
    auto& objectPools = Pools().objectPools;
    auto it = objectPools.find(keyTemplate);
    // Adds no PoolInfo: an inserted object that has none can be handed out by Get, but Deactivate
    // will destroy it.
    if (it != objectPools.end()) Append(it->second, objectToInstantiate);
}

void ObjectPool::Deactivate(engine::SceneObject& gameObject) {
    if (auto* info = gameObject.GetComponent<PoolInfo>()) {
        auto& objectPools = Pools().objectPools;
        auto it = objectPools.find(info->poolKey);
        if (it != objectPools.end()) {
            Append(it->second, gameObject);
            gameObject.SetActive(false);
            return;
        }
    }
    engine::EngineLog::Warning("No pool is initialized for this object type, destroying instead");
    gameObject.Destroy();
}

size_t ObjectPool::PooledCount(const std::string& keyTemplate) {
    auto& objectPools = Pools().objectPools;
    auto it = objectPools.find(keyTemplate);
    // Destroyed entries that Take has not yet dropped are counted too.
    return it == objectPools.end() ? 0 : it->second.size();
}

} // namespace Orra::Ember
