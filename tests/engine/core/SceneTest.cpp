/*
 * Checks scene loading, the random generator and the headless clock. Scenes are registered as
 * builder functions that run when the scene is loaded: LoadNow acts at once, while Scenes::Load
 * only requests a change that the end of the next Step carries out. The tests therefore load a
 * first scene, request another, step, and look up objects by name in the world.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

// Claims the single instance on Awake. The first holder survives scene loads, and a later one is
// destroyed by its claim.
struct Manager : Behaviour, Singleton<Manager> {
    void Awake() override { ClaimInstance(*this); }
};

class SceneTest : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{}};
    // Only registers the builders; no scene is active until a test loads one.
    void SetUp() override {
        engine.GetScenes().Register("Boot", [] {
            auto& m = SceneObject::Create("manager");
            m.AddComponent<Manager>();
            SceneObject::Create("splash");
        });
        engine.GetScenes().Register("Game", [] { SceneObject::Create("board"); });
    }
};

TEST_F(SceneTest, LoadReplacesAllButPersistentObjectsAtTheEndOfTheFrame) {
    engine.GetScenes().LoadNow("Boot");
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_TRUE(Scenes::Load("Game"));
    EXPECT_EQ(Scenes::ActiveName(), "Boot"); // not before the frame ends
    engine.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Game");
    auto& w = engine.GetWorld();
    EXPECT_NE(w.FindByName("manager"), nullptr);
    EXPECT_NE(w.FindByName("board"), nullptr);
    EXPECT_EQ(w.FindByName("splash"), nullptr);
}

TEST_F(SceneTest, ASecondSingletonDestroysItself) {
    engine.GetScenes().LoadNow("Boot");
    Manager* first = Manager::Instance();
    Scenes::Load("Boot"); // builds another manager
    engine.Step();
    // The first step ends with the load that builds the second manager; one more frame runs before
    // the roots are counted.
    engine.Step();
    EXPECT_EQ(Manager::Instance(), first);
    int managers = 0;
    for (auto* r : engine.GetWorld().Roots())
        managers += r->Name() == "manager";
    EXPECT_EQ(managers, 1);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    engine.GetScenes().LoadNow("Game");
    LogCapture cap;
    EngineLog::SetQuiet(true);
    // The name is checked when the load is requested, so failure shows in the return value without
    // waiting for the frame to end.
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    engine.Step();
    EngineLog::SetQuiet(false);
    EXPECT_EQ(Scenes::ActiveName(), "Game");
    EXPECT_TRUE(cap.Contains("Nowhere", LogLevel::Error));
    EXPECT_NE(engine.GetWorld().FindByName("board"), nullptr);
}

TEST_F(SceneTest, ReloadRebuildsTheActiveSceneAndNotifiesListeners) {
    engine.GetScenes().LoadNow("Game");
    int loads = 0;
    // Added after the first LoadNow, so only the reload is counted.
    const Subscription listening =
        engine.GetScenes().AddLoadedListener([&](const std::string& n) { loads += n == "Game"; });
    auto* before = engine.GetWorld().FindByName("board");
    // The old pointer can't be compared with the new board, since the memory may be reused. The
    // reference turns false once its object is destroyed.
    ObjectRef<SceneObject> ref(before);
    Scenes::ReloadActive();
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_NE(engine.GetWorld().FindByName("board"), nullptr);
    EXPECT_EQ(loads, 1);
}

TEST(RandomTest, RangesAndDeterminism) {
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.NextU64(), b.NextU64());
    RandomGenerator g(7);
    std::map<int, int> seen;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        // Integer ranges exclude the upper bound, giving 3 to 6: four values with about 20000 / 4
        // = 5000 hits each. The float range below may return both ends.
        int v = g.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        ++seen[v];
        int s = g.Range(5, 2); // swapped bounds, larger excluded
        ASSERT_GE(s, 2);
        ASSERT_LT(s, 5);
        float f = g.Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        sawLow |= f < 0.001f;
        sawHigh |= f > 0.999f;
    }
    EXPECT_EQ(seen.size(), 4u);
    for (auto& [v, n] : seen)
        EXPECT_NEAR(n, 5000, 300);
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its bound.
    EXPECT_EQ(g.Range(4, 4), 4);
}

TEST(ClockTest, HeadlessFramesCountWholeTicksAndFixedStepsCatchUp) {
    Engine e{EngineConfig{}};
    e.RunFrames(60);
    EXPECT_NEAR(e.GetClock().realTime, 1.0, 1e-12);
    EXPECT_NEAR(e.GetClock().fixedTime, 1.0, 1e-9); // 50 steps of 0.02 s
    EXPECT_EQ(Time::FrameCount(), 60);
    auto start = Time::Now();
    e.RunFrames(60);
    // duration_cast truncates, so a sum even slightly under one second would read 0 here.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(Time::Now() - start).count(), 1);
}

} // namespace
