/*
 * Checks how a Move animates position or scale: timing, curves, callbacks, pausing and the
 * lifetime of its host. The fixture holds a target, and WorldMove builds a half-second move whose
 * callback stores its frame in calledAt. Most tests step once, start the move at frame 1 and step
 * to fixed frames, 60 to a real second, so half-way is frame 16, the end value appears at frame 31
 * and the callback runs at frame 32. The MovesHost tests build their own engines to check which
 * object runs the moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ToolkitTest.h"
#include "engine/core/Log.h"
#include "toolkit/Move.h"

using engine::Vec3;

namespace {

class MoveTest : public toolkit_test::MovesTest {
  protected:
    engine::SceneObject& target = Make("target");
    // Stays -1 until the callback runs, so -1 at the end of a test proves that it was not called.
    int64_t calledAt = -1;

    // A half-second world move to (6, 0, 0) that records the frame of its callback.
    std::shared_ptr<Move> WorldMove(Vec3 end = {6, 0, 0}) {
        auto m = Move::Create(target);
        m->moveType = MoveType::WORLD;
        m->obj.endPosition = end;
        m->animTime = 0.5f;
        m->callback.push_back([this] { calledAt = Frame(); });
        return m;
    }
    float X() const { return target.GetTransform().Position().x; }
};

TEST_F(MoveTest, RunsOnRealTimeOnceItsGameTimeDelayHasPassed) {
    engine.Step(); // the host has measured one frame
    engine::Time::SetTimeScale(0.5f);
    auto m = WorldMove();
    m->delay = 0.5f; // one real second at half speed
    ASSERT_TRUE(m->run().IsValid());
    StepTo(61);
    EXPECT_EQ(X(), 0.f);
    // From here real time: a half-second move takes 30 frames more.
    StepTo(76);
    EXPECT_FLOAT_EQ(X(), 3.f);
    StepTo(91);
    EXPECT_FLOAT_EQ(X(), 6.f);
    EXPECT_EQ(calledAt, -1);
    StepTo(100);
    EXPECT_EQ(calledAt, 92);
    EXPECT_FLOAT_EQ(X(), 6.f);
}

TEST_F(MoveTest, ProgressFollowsElapsedRealTimeFrameByFrame) {
    engine.Step();
    auto m = WorldMove();
    m->run();
    std::vector<float> xs;
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        xs.push_back(X());
    }
    // xs[k] was read at frame k + 2, after k + 1 frames of progress: xs[0] is 6 * 1 / 30 = 0.2 at
    // frame 2.
    for (int k = 0; k < 30; ++k)
        EXPECT_NEAR(xs[static_cast<size_t>(k)], 6.f * static_cast<float>(k + 1) / 30.f, 1e-4f)
            << "frame " << k + 2;
    EXPECT_EQ(calledAt, -1);
    engine.Step();
    EXPECT_EQ(calledAt, 32);
    EXPECT_EQ(X(), 6.f);
}

TEST_F(MoveTest, EqualStartAndEndWriteNothingLastTheDurationAndCallBack) {
    target.GetTransform().SetPosition({1, 2, 3});
    engine.Step();
    auto m = WorldMove({1, 2, 3});
    m->moveType = MoveType::WORLD;
    m->run();
    EXPECT_FALSE(m->worldPos);
    EXPECT_FALSE(m->scale);
    StepTo(5);
    // A move that wrote its end value would pull the target back to (1, 2, 3), so this position
    // surviving shows that nothing is written.
    target.GetTransform().SetPosition({9, 9, 9});
    StepTo(40);
    EXPECT_EQ(target.GetTransform().Position(), Vec3(9, 9, 9));
    EXPECT_EQ(calledAt, 32);
}

TEST_F(MoveTest, ADestroyedTargetIsLeftAloneAndTheCallbackStillRuns) {
    engine.Step();
    auto m = WorldMove();
    m->run();
    StepTo(10);
    target.Destroy();
    StepTo(40);
    EXPECT_EQ(calledAt, 32);
}

TEST_F(MoveTest, StopLeavesTheTargetMidWayWithoutCallback) {
    engine.Step();
    auto m = WorldMove();
    m->run();
    StepTo(16);
    EXPECT_FLOAT_EQ(X(), 3.f);
    m->stop();
    StepTo(60);
    EXPECT_FLOAT_EQ(X(), 3.f);
    EXPECT_EQ(calledAt, -1);
}

TEST_F(MoveTest, PauseFreezesTimeButKeepsWriting) {
    engine.Step();
    auto m = WorldMove();
    m->run();
    StepTo(16);
    m->pause();
    StepTo(30);
    target.GetTransform().SetPosition({100, 0, 0});
    engine.Step();
    // 3.2 is 6 * 16 / 30: frame 16 showed 15 / 30, and one more frame is counted before the pause
    // holds.
    EXPECT_FLOAT_EQ(X(), 3.2f); // rewritten with the frozen value
    // Resuming lags by a frame as well: progress leaves 16 / 30 at frame 33, reaches 30 / 30 at
    // frame 46, and the callback follows at 47.
    m->resume();
    StepTo(100);
    EXPECT_EQ(calledAt, 32 + 15); // 15 paused frames later than usual
    EXPECT_FLOAT_EQ(X(), 6.f);
}

// One parameter set for a move to x = 10 whose target is shifted to x = 5 between Create and run.
struct RefreshCase {
    const char* name;
    Vec3 builtAt;
    bool resetStartValues;
    float expectedFirst; // x in the first frame
    float expectedHalf;  // x half-way
};

class MoveRefreshTest : public MoveTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(MoveRefreshTest, StartValuesAreReReadOnlyForPropertiesThatDiffered) {
    const RefreshCase& c = GetParam();
    engine.Step();
    target.GetTransform().SetPosition(c.builtAt);
    auto m = WorldMove({10, 0, 0});
    m->resetStartValues = c.resetStartValues;
    target.GetTransform().SetPosition({5, 0, 0}); // moved after the move was built
    m->run();
    // No frame has passed since run, so this is the start value that run itself writes, or the
    // untouched 5 when x is not animated.
    EXPECT_FLOAT_EQ(X(), c.expectedFirst);
    StepTo(16);
    EXPECT_FLOAT_EQ(X(), c.expectedHalf);
}

// With fresh start values the move goes from 5 to 10 and is at 7.5 half-way; with kept ones it
// goes from 0 to 10 and is at 5. Built at x = 10 it had no distance to cover, so x is not written
// and stays 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRefreshTest,
    ::testing::Values(RefreshCase{"FromCurrentValue", {0, 0, 0}, true, 5.f, 7.5f},
                      RefreshCase{"BuiltAtTheEndStaysPut", {10, 0, 0}, true, 5.f, 5.f},
                      RefreshCase{"KeptStartValues", {0, 0, 0}, false, 0.f, 5.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTest, CurvesShapeProgressUnclampedAndPerAxis) {
    engine.Step();
    auto m = Move::Create(target);
    m->moveType = MoveType::LOCAL;
    m->obj.endLocalPosition = {10, 10, 10};
    m->animTime = 0.5f;
    m->curve = [](float p) { return p * 0.5f; }; // ends half-way
    m->curveY = [](float p) { return p * 3.f; }; // overshoots, never clamped
    m->curveZ = engine::Curve::Constant(0.f);
    m->run();
    StepTo(16);
    // The common curve and the axis curves combine: at p = 0.5, x is 10 * 0.5 * 0.5 = 2.5 and y is
    // 10 * 0.5 * 0.5 * 3 = 7.5. At p = 1 they give 5 and 15, which the target keeps.
    Vec3 half = target.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(half.x, 2.5f);
    EXPECT_FLOAT_EQ(half.y, 7.5f);
    EXPECT_FLOAT_EQ(half.z, 0.f);
    StepTo(40);
    Vec3 end = target.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(end.x, 5.f);
    EXPECT_FLOAT_EQ(end.y, 15.f);
}

TEST_F(MoveTest, TheEaseFunctionOvershootsAScaleMove) {
    engine.Step();
    target.GetTransform().SetLocalScale({0, 0, 0});
    auto m = Move::Create(target);
    m->obj.endScale = {1, 1, 1};
    m->animTime = 0.15f;
    // The divisor is sin(1.2 * pi / 2), so x = 1 gives 1; the sine peaks earlier, near x = 0.83,
    // at about 1.05.
    m->ease = [](float x) { return std::sin(x * 1.5707964f * 1.2f) / 0.9510565f; };
    m->run();
    float peak = 0;
    for (int i = 0; i < 15; ++i) {
        engine.Step();
        peak = std::max(peak, target.GetTransform().LocalScale().x);
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 1.f, 1e-5f);
}

TEST_F(MoveTest, AZeroDurationJumpsToTheEndWithinRun) {
    engine.Step();
    auto m = WorldMove();
    m->animTime = 0;
    EXPECT_FALSE(m->run().IsValid()); // already over
    EXPECT_EQ(X(), 6.f);
    EXPECT_EQ(calledAt, 1);
}

TEST_F(MoveTest, MovesEndWithTheirHost) {
    engine.Step();
    auto m = WorldMove();
    m->run();
    StepTo(5);
    hostObject.Destroy();
    StepTo(60);
    EXPECT_EQ(calledAt, -1);
    // Four frames of progress give 6 * 4 / 30 = 0.8, and without its host the move goes no
    // further.
    EXPECT_LT(X(), 1.f);
}

// A scene without a host gets one at its first move, keeping the time a host built with the
// scene would keep.
TEST(MovesHost, TheFirstMoveOfASceneMakesItsHostOnTheSameClock) {
    // Each call builds a fresh engine, so the two results can differ only through the way the host
    // is made.
    auto endFrame = [](bool hostWithScene) {
        engine::Engine engine{engine::EngineConfig{}};
        engine.GetScenes().Register("Scene", [hostWithScene] {
            engine::SceneObject::Create("target");
            if (hostWithScene) engine::SceneObject::Create("Moves").AddComponent<Moves>();
        });
        engine.GetScenes().LoadNow("Scene");
        engine.RunFrames(3);
        auto m = Move::Create(*engine.GetWorld().FindByName("target"));
        m->moveType = MoveType::WORLD;
        m->obj.endPosition = {6, 0, 0};
        m->animTime = 0.5f;
        int64_t at = -1;
        m->callback.push_back([&at] { at = engine::Time::FrameCount(); });
        EXPECT_TRUE(m->run().IsValid());
        EXPECT_NE(engine.GetWorld().FindByName("Moves"), nullptr);
        engine.RunFrames(60);
        return at;
    };
    const int64_t made = endFrame(false);
    // Rules out -1 and a move that ended early, which two equal results alone would let through.
    EXPECT_GT(made, 30);
    EXPECT_EQ(made, endFrame(true));
}

// A host kept across scene loads (the shell's popup keeps one) serves only the scene it was
// registered in: the next scene's delayed call gets a host of that scene and ends with it.
TEST(MovesHost, ADelayedCallEndsWithItsSceneEvenWhenAKeptHostIsAlive) {
    engine::Engine engine{engine::EngineConfig{}};
    engine.GetScenes().Register("A", [] {});
    engine.GetScenes().Register("B", [] {});
    engine.GetScenes().LoadNow("A");
    engine::SceneObject& keeper = engine::SceneObject::Create("Popup");
    keeper.SetPersistent(true);
    Moves& kept = keeper.AddComponent<Moves>();
    engine.GetWorld().AwakePending();
    ASSERT_EQ(Moves::instance.Get(), &kept);

    engine.GetScenes().LoadNow("B");
    int calls = 0;
    EXPECT_TRUE(Moves::executeWithDelay([&calls] { ++calls; }, 0.5f).IsValid());
    Moves* host = Moves::instance.Get();
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host, &kept);
    EXPECT_FALSE(host->Owner().Persistent());

    engine.RunFrames(10);
    // Ten frames are fewer than the 30 the call waits for, so the scene change comes first; the 60
    // after it would have been enough.
    engine.GetScenes().LoadNow("A");
    engine.RunFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(keeper.IsDestroyed());
}

TEST_F(MoveTest, AnimationStartsAndStopsItsMovesTogether) {
    engine.Step();
    engine::SceneObject& other = Make("other");
    MoveAnimation anim;
    anim.addSubAnimation(WorldMove());
    auto second = Move::Create(other);
    second->obj.endScale = {2, 2, 2};
    second->animTime = 0.5f;
    anim.addSubAnimation(second);
    anim.startAnimation();
    StepTo(16);
    anim.stopAnimation();
    StepTo(60);
    EXPECT_FLOAT_EQ(X(), 3.f);
    // Stopped half-way from scale 1 to 2: 1 + (2 - 1) / 2 = 1.5.
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 1.5f);
    EXPECT_EQ(calledAt, -1);
}

TEST_F(MoveTest, DelayedCallsRunAtOnceNextFrameOrAfterRealSeconds) {
    engine.Step();
    engine::Time::SetTimeScale(0); // real time runs on
    int64_t now = -1, next = -1, later = -1;
    Moves::executeWithDelay([&] { now = Frame(); }, 0);
    // Delay 0 calls inside executeWithDelay, before any step; leaving the delay out means the next
    // frame, and 0.5 means 30 frames after frame 1.
    EXPECT_EQ(now, 1);
    Moves::executeWithDelay([&] { next = Frame(); });
    Moves::executeWithDelay([&] { later = Frame(); }, 0.5f);
    StepTo(40);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(later, 31);
}

} // namespace
