/*
 * Checks the order in which component hooks run, how activation, disabling and destruction affect
 * them, and the transform and rotation maths underneath. Recorder components append their id and
 * the hook's name to a shared list; a test advances the engine frame by frame and compares the
 * list with the expected sequence. The list is emptied before each test and often between its
 * phases, so a comparison covers one phase. Expected sequences depend on how many frames have run,
 * because a frame lasts 1/60 s and a fixed step 0.02 s: the first frame has no FixedUpdate and the
 * second has one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

// Does nothing but record, so the order of the entries is the engine's own calling order.
struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void FixedUpdate() override { g_events.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events.clear(); }
    Engine engine{EngineConfig{}};
};

TEST_F(CoreTest, SceneBuildRunsCreationHooksThenStartBeforeFirstUpdate) {
    engine.GetScenes().Register("S", [] {
        auto& a = SceneObject::Create("a");
        a.AddComponent<Recorder>("a");
        auto& b = SceneObject::Create("b", &a);
        b.AddComponent<Recorder>("b");
        // Ends up first in the list, which shows that hooks wait until the whole scene is built.
        // An Awake can therefore rely on objects created later in the builder.
        g_events.push_back("built");
    });
    engine.GetScenes().LoadNow("S");
    EXPECT_EQ(g_events, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable", "b.Awake",
                                                  "b.OnEnable"}));
    g_events.clear();
    // 1/60 s frame: no fixed step yet (0.02 s), so Start comes with the first update.
    engine.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                  "a.LateUpdate", "b.LateUpdate"}));
    g_events.clear();
    engine.Step(); // 2/60 s: one fixed step is due
    // Fixed updates come ahead of the frame's other hooks. The 0.0333 s gathered so far hold one
    // step of 0.02 s and leave 0.0133 s over.
    EXPECT_EQ(g_events.front(), "a.FixedUpdate");
}

TEST_F(CoreTest, DeactivationDisablesChildrenFirstAndInactiveObjectsSkipUpdates) {
    auto& a = SceneObject::Create("a");
    a.AddComponent<Recorder>("a");
    auto& b = SceneObject::Create("b", &a);
    b.AddComponent<Recorder>("b");
    engine.Step();
    g_events.clear();
    a.SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.OnDisable", "a.OnDisable"}));
    EXPECT_FALSE(b.ActiveInHierarchy());
    // The child keeps its own flag and is inactive only through its parent, which is why
    // activating the parent alone brings it back.
    EXPECT_TRUE(b.ActiveSelf());
    g_events.clear();
    engine.Step();
    EXPECT_TRUE(g_events.empty());
    a.SetActive(true);
    // Parent first, the reverse of the disabling order. Awake is not repeated, since both
    // components woke in the first frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnEnable", "b.OnEnable"}));
}

TEST_F(CoreTest, InactiveAtCreationAwakesOnFirstActivation) {
    auto& a = SceneObject::Create("a");
    a.AddComponent<Recorder>("a");
    // The component has not woken yet, as no frame has run. It therefore gets no OnDisable either,
    // and the list stays empty through the Step.
    a.SetActive(false);
    engine.Step();
    EXPECT_TRUE(g_events.empty());
    a.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

// Destroy only marks the object, so it still takes part in the whole next frame. Removal then goes
// from child to parent, and each component gets OnDisable followed by OnDestroy before the next
// one is touched.
TEST_F(CoreTest, DestroyHappensAtEndOfFrameForWholeSubtreeAndHandlesExpire) {
    auto& a = SceneObject::Create("a");
    a.AddComponent<Recorder>("a");
    auto& b = SceneObject::Create("b", &a);
    auto& rb = b.AddComponent<Recorder>("b");
    engine.Step();
    ObjectRef<SceneObject> refA(&a);
    ObjectRef<Recorder> refB(&rb);
    a.Destroy();
    EXPECT_TRUE(refA); // still there until the end of the frame
    g_events.clear();
    engine.Step();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // Frame 2 (2/60 s) holds the first fixed step.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                        "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                        "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
    // A slot reused by a new object never revives the old handle.
    auto& c = SceneObject::Create("c");
    EXPECT_FALSE(refA);
    // A fresh handle to the new object resolves as usual, so it is the old handle that has
    // expired, not the slot.
    EXPECT_EQ(ObjectRef<SceneObject>(&c).Get(), &c);
}

TEST_F(CoreTest, DisablingAComponentStopsItsUpdates) {
    auto& a = SceneObject::Create("a");
    auto& r = a.AddComponent<Recorder>("a");
    engine.Step();
    g_events.clear();
    r.SetEnabled(false);
    engine.Step();
    // This is the second frame, which has a fixed step due, so a component still enabled would
    // have added FixedUpdate, Update and LateUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(CoreTest, ComponentAddedToLiveObjectAwakesAtOnce) {
    auto& a = SceneObject::Create("a");
    engine.Step();
    // The object has been through a frame, so the component wakes inside this call with no Step
    // needed. Start is absent from the list because it waits for a frame.
    a.AddComponent<Recorder>("late");
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

struct Thrower : Behaviour {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the total includes the calls that failed.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(CoreTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    EngineLog::SetQuiet(true);
    auto& a = SceneObject::Create("a");
    auto& t = a.AddComponent<Thrower>();
    a.AddComponent<Recorder>("after");
    engine.RunFrames(2);
    // The setting is static and would otherwise carry over into the tests that follow.
    EngineLog::SetQuiet(false);
    // Two frames, two calls: a component that throws is not disabled and runs again in the next
    // frame.
    EXPECT_EQ(t.updates, 2);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    // The recorder comes after the thrower on the same object. Its LateUpdate shows that both the
    // later components and the later phases of the frame still ran.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "after.LateUpdate"), g_events.end());
}

TEST_F(CoreTest, TransformWorldPoseFollowsParentAndKeepsItWhenReparented) {
    auto& p = SceneObject::Create("p");
    p.GetTransform().SetPosition({10, 0, 0});
    p.GetTransform().SetLocalEulerAngles({0, 0, 90});
    p.GetTransform().SetLocalScale({2, 2, 2});
    auto& c = SceneObject::Create("c", &p);
    c.GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, rotation and position apply in that order: (1, 0, 0) doubles to (2, 0, 0), turns 90
    // degrees about z to (0, 2, 0), and moves to (10, 2, 0).
    Vec3 w = c.GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Without a parent, the local values must take over what the parent contributed: the scale
    // goes from 1 to 2 and the z angle from 0 to 90, so the object does not jump.
    c.GetTransform().SetParent(nullptr);
    Vec3 w2 = c.GetTransform().Position();
    EXPECT_NEAR(w2.x, 10, 1e-4);
    EXPECT_NEAR(w2.y, 2, 1e-4);
    EXPECT_NEAR(c.GetTransform().LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(c.GetTransform().EulerAngles().z, 90, 1e-3);
}

TEST_F(CoreTest, SiblingOrderCanBeChanged) {
    auto& p = SceneObject::Create("p");
    auto& a = SceneObject::Create("a", &p);
    auto& b = SceneObject::Create("b", &p);
    auto& c = SceneObject::Create("c", &p);
    // The order changes from a, b, c to b, c, a. Moving c to index 0 further down then gives c, b,
    // a.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(&p.GetTransform().Child(0).Owner(), &b);
    EXPECT_EQ(&p.GetTransform().Child(2).Owner(), &a);
    c.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(c.GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(p.Find("a"), &a);
}

TEST_F(CoreTest, ManySmallTurnsKeepTheRotationUnitLength) {
    auto& o = SceneObject::Create("spinner");
    // Each turn multiplies in a little rounding error. Over 200000 turns it would build up into a
    // visible change of length unless the rotation is kept normalised.
    for (int i = 0; i < 200000; ++i) o.GetTransform().Rotate({0, 0, 0.37f});
    Vec3 v = o.GetTransform().Rotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(v.Length(), 1.f, 1e-4);
}

TEST(QuatTest, EulerRoundTripsAndLookAtPointsForward) {
    struct Case {
        Vec3 e;
    } cases[] = {{{0, 0, 45}}, {{30, 0, 0}}, {{0, 60, 0}}, {{20, 40, 60}}, {{90, 0, 0}}};
    for (auto& c : cases) {
        Quat q = Quat::Euler(c.e);
        // Different angle triples can describe the same rotation, so the test compares what both
        // quaternions do to a vector instead of comparing angles.
        Quat r = Quat::Euler(q.EulerAngles());
        // Three different non-zero components, so an error about any one axis shows in the result.
        Vec3 v{0.3f, 0.5f, 0.7f};
        Vec3 a = q * v, b = r * v;
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.z, b.z, 1e-3);
    }
    // LookRotation has to carry local +z onto the view direction, here straight down with +z as
    // up.
    Vec3 f = Quat::LookRotation({0, -1, 0}, {0, 0, 1}) * Vec3{0, 0, 1};
    EXPECT_NEAR(f.y, -1, 1e-4);
    // z rotation of 90 degrees turns +x into +y
    Vec3 x = Quat::Euler(0, 0, 90) * Vec3{1, 0, 0};
    EXPECT_NEAR(x.y, 1, 1e-5);
}

} // namespace
