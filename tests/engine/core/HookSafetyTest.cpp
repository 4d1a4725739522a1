// Objects and components created, destroyed or moved from inside hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Every Hooked in the process appends to this one list, so the fixture empties it before each
// test. Tests that compare it with an exact sequence need the entries of their setup frames gone
// first.
std::vector<std::string> g_log;

bool Logged(const std::string& event) {
    return std::find(g_log.begin(), g_log.end(), event) != g_log.end();
}

// A behaviour whose hooks log themselves and run a test's action.
struct Hooked : Behaviour {
    std::string id;
    // An empty function means the hook only records itself. The functions are usually set after a
    // first Step, so the object is already awake when the action runs.
    std::function<void(Hooked&)> onUpdate, onEnable, onDisable, onDestroy;
    int updates = 0;
    explicit Hooked(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override {
        // Logged before the action runs, so events that the action triggers come later in the log
        // than their cause.
        g_log.push_back(id + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    // Counts instead of logging. This keeps frames out of g_log, so exact comparisons see
    // lifecycle events alone.
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        g_log.push_back(id + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        g_log.push_back(id + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

class HookSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    Engine engine{EngineConfig{}};
};

// The parent is marked by Destroy in its own update and still accepts a child in that frame. The
// child must go in the same end-of-frame removal: the handle expires and the object count is 0
// after a single Step.
TEST_F(HookSafetyTest, ChildCreatedUnderAnObjectDestroyedThisFrameGoesWithIt) {
    auto& parent = SceneObject::Create("parent");
    auto& h = parent.AddComponent<Hooked>("parent");
    engine.Step();
    ObjectRef<SceneObject> late;
    bool done = false;
    h.onUpdate = [&](Hooked& self) {
        // Keeps the action to one run, so at most one late child is created however often the hook
        // is called.
        if (done) return;
        done = true;
        self.Owner().Destroy();
        late = &SceneObject::Create("late", &self.Owner());
    };
    engine.Step();
    EXPECT_FALSE(late);
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
    engine.RunFrames(2);
}

// Here the attaching happens during the removal itself, not before it as in the previous test. A
// list of doomed objects gathered before the hooks run would miss the newcomer.
TEST_F(HookSafetyTest, ObjectsAttachedToADyingObjectInItsDestroyHookAreDestroyedToo) {
    struct Case {
        const char* name;
        // Attaches something under `dying` and returns it.
        std::function<SceneObject&(SceneObject& dying)> attach;
    } cases[] = {
        {"created", [](SceneObject& d) -> SceneObject& { return SceneObject::Create("x", &d); }},
        {"instantiated",
         [](SceneObject& d) -> SceneObject& {
             return Instantiate(
                 [](SceneObject* p) -> SceneObject& {
                     auto& o = SceneObject::Create("x", p);
                     o.AddComponent<Hooked>("x");
                     return o;
                 },
                 &d);
         }},
        {"reparented",
         [](SceneObject& d) -> SceneObject& {
             // Found by name, so only one keeper may exist at a time. The clean-up at the end of
             // each case keeps this true.
             SceneObject& keeper = *Engine::Current().GetWorld().FindByName("keeper");
             keeper.GetTransform().SetParent(&d.GetTransform());
             return keeper;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        auto& dying = SceneObject::Create("dying");
        auto& h = dying.AddComponent<Hooked>("dying");
        auto& keeper = SceneObject::Create("keeper");
        keeper.AddComponent<Hooked>("keeper");
        engine.Step();
        ObjectRef<SceneObject> attached;
        // Set after the Step that woke the object. The hook runs inside the next Step, and the
        // handle it fills is checked once that Step is over.
        h.onDestroy = [&](Hooked& self) { attached = &c.attach(self.Owner()); };
        dying.Destroy();
        engine.Step();
        EXPECT_FALSE(attached);
        // Whatever woke gets its destroy hook.
        if (Logged("x.Awake")) {
            // Conditional because the new object may be removed before it ever wakes. What must
            // not happen is an Awake with no matching OnDestroy.
            EXPECT_TRUE(Logged("x.OnDestroy"));
        }
        // The keeper woke in the first Step, so its destroy hook is required without a condition.
        if (std::string(c.name) == "reparented") {
            EXPECT_TRUE(Logged("keeper.OnDestroy"));
        }
        engine.RunFrames(2);
        // Walks a copy of the root list, so the loop does not depend on the world's own container
        // while objects are being destroyed. In the cases that leave the keeper alone, it is still
        // a root here.
        for (auto* r : std::vector<SceneObject*>(engine.GetWorld().Roots()))
            r->Destroy();
        engine.Step();
        EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
    }
}

TEST_F(HookSafetyTest, ComponentAddedInADestroyHookNeverWakesAndGoesWithItsObject) {
    auto& dying = SceneObject::Create("dying");
    auto& h = dying.AddComponent<Hooked>("dying");
    engine.Step();
    // Adding to an awake object normally wakes the component at once. On an object that is being
    // destroyed it must not, or the component would wake with no life ahead of it.
    h.onDestroy = [](Hooked& self) { self.Owner().AddComponent<Hooked>("added"); };
    dying.Destroy();
    engine.Step();
    EXPECT_FALSE(Logged("added.Awake"));
    EXPECT_FALSE(Logged("added.OnEnable"));
    EXPECT_EQ(engine.GetWorld().FindComponent<Hooked>(), nullptr);
    // Gives a wake-up still queued for the added component frames in which to surface.
    engine.RunFrames(3);
}

TEST_F(HookSafetyTest, ComponentRemovedInASiblingsDestroyHookIsRemovedThatFrame) {
    auto& obj = SceneObject::Create("obj");
    auto& a = obj.AddComponent<Hooked>("a");
    auto& b = obj.AddComponent<Hooked>("b");
    engine.Step();
    ObjectRef<Hooked> refB(&b);
    g_log.clear();
    // Marks b while the removal of a is under way. The same Step has to pick b up as well, after
    // both hooks of a have run.
    a.onDestroy = [&](Hooked&) { b.Destroy(); };
    a.Destroy();
    engine.Step();
    EXPECT_FALSE(refB);
    // A null result covers both components, as they share a type, while obj itself lives on.
    EXPECT_EQ(obj.GetComponent<Hooked>(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable",
                                               "b.OnDestroy"}));
    // Deactivating later runs no hook of the removed component.
    g_log.clear();
    obj.SetActive(false);
    EXPECT_TRUE(g_log.empty());
}

// Deactivating the parent visits c1 first, and its hook moves c2 out before c2 is reached. c2 is
// then under an active object, so it must neither get OnDisable nor stop updating. A walk over a
// child list taken beforehand would have to check again whether c2 still belongs to the parent.
TEST_F(HookSafetyTest, SiblingMovedOutDuringDeactivationKeepsItsHooks) {
    auto& parent = SceneObject::Create("parent");
    auto& c1 = SceneObject::Create("c1", &parent);
    auto& h1 = c1.AddComponent<Hooked>("c1");
    auto& c2 = SceneObject::Create("c2", &parent);
    auto& h2 = c2.AddComponent<Hooked>("c2");
    auto& pool = SceneObject::Create("pool");
    engine.Step();
    // c1 hands its sibling to an active pool while the parent goes inactive.
    h1.onDisable = [&](Hooked&) { c2.GetTransform().SetParent(&pool.GetTransform()); };
    g_log.clear();
    parent.SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c1.OnDisable"}));
    EXPECT_TRUE(c2.ActiveInHierarchy());
    int before = h2.updates;
    engine.Step();
    // Exactly one more update: c2 was neither dropped from the update pass nor entered in it twice
    // by the move.
    EXPECT_EQ(h2.updates, before + 1);
}

// The mirror case: activating the parent wakes c1, whose hook moves c2 under an inactive holder.
// c2 has to stay asleep until the holder is activated.
TEST_F(HookSafetyTest, SiblingMovedUnderAnInactiveHolderDuringActivationDoesNotWake) {
    auto& parent = SceneObject::Create("parent");
    // Deactivated before the children exist, so neither child wakes in the Step below and the log
    // needs no clearing before the activation.
    parent.SetActive(false);
    auto& c1 = SceneObject::Create("c1", &parent);
    auto& h1 = c1.AddComponent<Hooked>("c1");
    auto& c2 = SceneObject::Create("c2", &parent);
    c2.AddComponent<Hooked>("c2");
    auto& holder = SceneObject::Create("holder");
    holder.SetActive(false);
    engine.Step();
    h1.onEnable = [&](Hooked&) { c2.GetTransform().SetParent(&holder.GetTransform()); };
    parent.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c1.Awake", "c1.OnEnable"}));
    holder.SetActive(true);
    EXPECT_EQ(g_log.back(), "c2.OnEnable");
}

TEST_F(HookSafetyTest, ObjectsSpawnedByDestroyHooksDuringASceneChangeDoNotLeakIntoTheNext) {
    engine.GetScenes().Register("A", [] {
        auto& o = SceneObject::Create("a");
        // The hook runs while scene A is being torn down, so the debris appears between the two
        // scenes and belongs to neither builder.
        o.AddComponent<Hooked>("a").onDestroy = [](Hooked&) { SceneObject::Create("debris"); };
    });
    engine.GetScenes().Register("B", [] { SceneObject::Create("b"); });
    engine.GetScenes().LoadNow("A");
    engine.Step();
    // Only requests the change; the Step after it carries it out, unlike LoadNow above.
    Scenes::Load("B");
    engine.Step();
    auto& w = engine.GetWorld();
    EXPECT_NE(w.FindByName("b"), nullptr);
    EXPECT_EQ(w.FindByName("debris"), nullptr);
    // One object means that b alone is left: the object of A and its debris are both gone.
    EXPECT_EQ(w.ObjectCount(), 1u);
}

} // namespace
