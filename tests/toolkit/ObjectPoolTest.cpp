/*
 * Checks that the pool builds objects on demand, hands returned ones out again and copes with
 * objects it does not own. SetUp registers one builder, Bullet, under the key "bullet", and each
 * build raises g_built, which tells a reused object from a new one. The tests take objects with
 * Get, give them back with Deactivate and compare addresses, counts and placement.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ToolkitTest.h"
#include "engine/core/Log.h"
#include "toolkit/ObjectPool.h"

using Orra::Ember::ObjectInfo;
using Orra::Ember::ObjectPool;
using Orra::Ember::PoolInfo;

namespace {

int g_built = 0;

engine::SceneObject& Bullet(engine::SceneObject* parent) {
    ++g_built;
    engine::SceneObject& o = engine::SceneObject::Create("Bullet", parent);
    // Off the origin, so a test can tell a kept placement from a reset one.
    o.GetTransform().SetLocalPosition({1, 0, 0});
    return o;
}

class ObjectPoolTest : public toolkit_test::EngineTest {
  protected:
    void SetUp() override {
        // The counter is global and would otherwise carry builds over from an earlier test.
        g_built = 0;
        ObjectPool::Initialize(std::vector<ObjectInfo>{{"bullet", &Bullet}});
    }
};

TEST_F(ObjectPoolTest, CreatesOnDemandAndReusesInReturnOrder) {
    EXPECT_EQ(g_built, 0); // nothing ahead of demand
    engine::SceneObject& a = ObjectPool::Get("bullet");
    engine::SceneObject& b = ObjectPool::Get("bullet");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(g_built, 2);
    ASSERT_NE(a.GetComponent<PoolInfo>(), nullptr);
    EXPECT_EQ(a.GetComponent<PoolInfo>()->poolKey, "bullet");

    ObjectPool::Deactivate(b);
    ObjectPool::Deactivate(a);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(ObjectPool::PooledCount("bullet"), 2u);
    // b was returned first, so it comes out first, although a was built before it.
    EXPECT_EQ(&ObjectPool::Get("bullet"), &b);
    EXPECT_EQ(&ObjectPool::Get("bullet"), &a);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(g_built, 2);
    ObjectPool::Get("bullet"); // the pool is empty again: a new one
    EXPECT_EQ(g_built, 3);
}

TEST_F(ObjectPoolTest, PlacementOverloads) {
    engine::SceneObject& parent = Make("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::Quat turn = engine::Quat::Euler(0, 0, 90);

    // New copies.
    engine::SceneObject& kept = ObjectPool::Get("bullet", parent);
    EXPECT_EQ(kept.Parent(), &parent);
    EXPECT_EQ(kept.GetTransform().Position(), (engine::Vec3{1, 0, 0})); // world placement kept
    engine::SceneObject& posed = ObjectPool::Get("bullet", {3, 4, 0}, turn);
    EXPECT_EQ(posed.Parent(), nullptr);
    EXPECT_EQ(posed.GetTransform().Position(), (engine::Vec3{3, 4, 0}));
    engine::SceneObject& both = ObjectPool::Get("bullet", {3, 4, 0}, turn, parent);
    EXPECT_EQ(both.Parent(), &parent);
    EXPECT_EQ(both.GetTransform().Position(), (engine::Vec3{3, 4, 0}));
    // The parent stands at x = 10, so world x 3 is local 3 - 10 = -7.
    EXPECT_EQ(both.GetTransform().LocalPosition(), (engine::Vec3{-7, 4, 0}));

    // Reused ones.
    ObjectPool::Deactivate(posed);
    // posed had no parent and was inactive; reuse has to set parent, pose and active state anew.
    engine::SceneObject& reused = ObjectPool::Get("bullet", {0, 2, 0}, turn, parent);
    EXPECT_EQ(&reused, &posed);
    EXPECT_TRUE(reused.ActiveSelf());
    EXPECT_EQ(reused.Parent(), &parent);
    EXPECT_EQ(reused.GetTransform().Position(), (engine::Vec3{0, 2, 0}));
}

TEST_F(ObjectPoolTest, ErrorsAndForeignObjects) {
    try {
        ObjectPool::Get("rocket");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No object type rocket is found in object pool.");
    }
    // Adding a single key that is already registered is an error.
    EXPECT_THROW(ObjectPool::Initialize(ObjectInfo{"bullet", &Bullet}), std::invalid_argument);

    engine::SceneObject& stranger = Make("stranger");
    // Must exist before the call whose warning it captures.
    engine::LogCapture log;
    ObjectPool::Deactivate(stranger);
    EXPECT_TRUE(stranger.IsDestroyed());
    EXPECT_TRUE(log.Contains("No pool is initialized for this object type, destroying instead",
                             engine::LogLevel::Warning));

    // Registered again under other keys: the old objects have no pool to go back to.
    engine::SceneObject& old = ObjectPool::Get("bullet");
    ObjectPool::Initialize(std::vector<ObjectInfo>{{"shell", &Bullet}});
    ObjectPool::Deactivate(old);
    EXPECT_TRUE(old.IsDestroyed());
}

TEST_F(ObjectPoolTest, InsertReturnTwiceAndDestroyedPooledObjects) {
    engine::SceneObject& extra = Make("extra");
    ObjectPool::InsertToPool(extra, "bullet");
    // An unknown key does not throw, and extra stays active and in the bullet pool.
    ObjectPool::InsertToPool(extra, "unknown");
    EXPECT_TRUE(extra.ActiveSelf()); // inserted as it is
    EXPECT_EQ(&ObjectPool::Get("bullet"), &extra);

    // extra was the only pooled object, so this one is newly built.
    engine::SceneObject& a = ObjectPool::Get("bullet");
    ObjectPool::Deactivate(a);
    ObjectPool::Deactivate(a); // returned twice, pooled once
    EXPECT_EQ(ObjectPool::PooledCount("bullet"), 1u);

    // A scene change destroys pooled objects behind the pool's back.
    a.Destroy();
    engine.Step();
    int before = g_built;
    // The only pooled object is destroyed, so Get must build one instead of handing it out; before
    // + 1 confirms the build.
    engine::SceneObject& fresh = ObjectPool::Get("bullet");
    EXPECT_FALSE(fresh.IsDestroyed());
    EXPECT_EQ(g_built, before + 1);
}

} // namespace
